/*
 * Binds the system's SQLite at run time through dlopen and dlsym into one table of function
 * pointers, and wraps a connection, prepared statements and transactions around it. Each failing
 * call goes through check or fail, which turn SQLite's result code into a SqliteError carrying the
 * connection's message and system errno. A Statement keeps the raw handle of the Database it was
 * prepared on, so statements must be destroyed before their Database. A Transaction begins when it
 * is made and rolls back in its destructor unless commit succeeded.
 */
#include "history/sqlite_db.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <cctype>
#include <string>

namespace sk::history {
namespace {

// The functions of the system's SQLite that the history calls.
// clang-format off
#define SK_SQLITE_FUNCTIONS(X) \
  X(open_v2) \
  X(close) \
  X(errmsg) \
  X(errstr) \
  X(system_errno) \
  X(extended_result_codes) \
  X(exec) \
  X(busy_timeout) \
  X(last_insert_rowid) \
  X(changes) \
  X(prepare_v2) \
  X(finalize) \
  X(bind_int64) \
  X(bind_double) \
  X(bind_text) \
  X(bind_null) \
  X(step) \
  X(reset) \
  X(clear_bindings) \
  X(column_int64) \
  X(column_double) \
  X(column_text) \
  X(column_bytes)
// clang-format on

// SQLite, loaded the first time a history is opened rather than with the
// program: most starts never open the history, and a library linked in is
// loaded and bound at every start.
struct Sqlite {
// One pointer member per listed name, typed from the header's declaration; adding a name to the
// list both declares it here and loads it below.
#define SK_SQLITE_MEMBER(name) decltype(&sqlite3_##name) name = nullptr;
  SK_SQLITE_FUNCTIONS(SK_SQLITE_MEMBER)
#undef SK_SQLITE_MEMBER
};

constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

Sqlite loadSqlite() {
  // Kept loaded for the rest of the run.
  void* library = ::dlopen(kSqliteLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror can return null, and the library's name is shown instead.
    const char* why = ::dlerror();
    throw SqliteError(SQLITE_CANTOPEN,
                      std::string("the SQLite library could not be loaded: ") + (why ? why : kSqliteLibrary));
  }
  Sqlite loaded;
// Each member is looked up as "sqlite3_" plus its name, and the first symbol that is missing
// aborts the whole load.
#define SK_SQLITE_LOAD(name)                                                                 \
  loaded.name = reinterpret_cast<decltype(loaded.name)>(::dlsym(library, "sqlite3_" #name)); \
  if (!loaded.name) throw SqliteError(SQLITE_CANTOPEN, std::string(kSqliteLibrary) + " has no sqlite3_" #name);
  SK_SQLITE_FUNCTIONS(SK_SQLITE_LOAD)
#undef SK_SQLITE_LOAD
  return loaded;
}

// Loaded once; a failed load is tried again at the next opening.
const Sqlite& sqlite() {
  static const Sqlite loaded = loadSqlite();
  return loaded;
}

[[noreturn]] void fail(sqlite3* db, int code) {
  // Folds an extended code to its primary code by the low byte, e.g. SQLITE_IOERR_READ (266) gives
  // SQLITE_IOERR (10), so that damaged() can compare against primary codes.
  const int primary = code & 0xff;
  throw SqliteError(primary, db ? sqlite().errmsg(db) : sqlite().errstr(code), db ? sqlite().system_errno(db) : 0);
}

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK) fail(db, code);
}

}  // namespace

bool SqliteError::damaged() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

namespace {

// A file name as a URI path: every byte that URIs reserve is escaped.
std::string uriPath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri;
  for (unsigned char c : path) {
    // Each byte of a multibyte UTF-8 character is escaped on its own; e.g. "a b?" becomes
    // "a%20b%3F".
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

}  // namespace

Database::Database(const std::filesystem::path& file, Mode mode) {
  std::string name = file.string();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // The read-only modes open through a URI so the query can carry immutable or mode; without
  // SQLITE_OPEN_CREATE a missing file fails instead of being made.
  if (mode != Mode::ReadWrite) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    // E.g. /tmp/h.db in Immutable mode gives "file:/tmp/h.db?immutable=1".
    name = "file:" + uriPath(std::filesystem::absolute(file).string()) +
           (mode == Mode::Immutable ? "?immutable=1" : "?mode=ro");
  }
  const int code = sqlite().open_v2(name.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    // open_v2 can hand back a handle even on failure; its message and errno are read before it is
    // closed.
    const std::string why = db_ ? sqlite().errmsg(db_) : sqlite().errstr(code);
    const int systemErrno = db_ ? sqlite().system_errno(db_) : 0;
    sqlite().close(db_);
    db_ = nullptr;
    throw SqliteError(code & 0xff, why, systemErrno);
  }
  // Results stay primary codes, matching the masking in fail.
  sqlite().extended_result_codes(db_, 0);
}

Database::~Database() { sqlite().close(db_); }

void Database::exec(const char* sql) { check(db_, sqlite().exec(db_, sql, nullptr, nullptr, nullptr)); }

void Database::setBusyTimeout(int ms) { check(db_, sqlite().busy_timeout(db_, ms)); }

Statement Database::prepare(const char* sql) { return Statement(*this, sql); }

std::int64_t Database::lastInsertId() const { return sqlite().last_insert_rowid(db_); }

int Database::changes() const { return sqlite().changes(db_); }

Statement::Statement(Database& db, const char* sql) : db_(db.handle()) {
  // A length of -1 reads up to the terminating NUL; only the first statement in sql is compiled,
  // since the tail is dropped.
  check(db_, sqlite().prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

Statement::~Statement() { sqlite().finalize(stmt_); }

// The moved-from statement keeps db_ but its null stmt_ makes its destructor's finalize a no-op.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::bind(int index, std::int64_t value) {
  check(db_, sqlite().bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, double value) {
  check(db_, sqlite().bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away after the call.
  check(db_, sqlite().bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bindNull(int index) {
  check(db_, sqlite().bind_null(stmt_, index));
  return *this;
}

bool Statement::step() {
  const int code = sqlite().step(stmt_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The statement is reset before the throw, so it can be run again.
  sqlite().reset(stmt_);
  fail(db_, code);
}

void Statement::run() {
  while (step()) {
  }
}

// Reset alone keeps the bound values; clear_bindings sets every parameter back to NULL.
void Statement::reset() {
  sqlite().reset(stmt_);
  sqlite().clear_bindings(stmt_);
}

std::int64_t Statement::int64(int column) const { return sqlite().column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite().column_double(stmt_, column); }

std::string Statement::text(int column) const {
  // column_text is called before column_bytes so the byte count is that of the text form; embedded
  // NULs are kept.
  const auto* bytes = sqlite().column_text(stmt_, column);
  if (!bytes) return {};
  return std::string(reinterpret_cast<const char*>(bytes),
                     static_cast<std::size_t>(sqlite().column_bytes(stmt_, column)));
}

// IMMEDIATE takes the write lock now, so contention fails here after the busy timeout rather than
// at the first write.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // done_ is set only after COMMIT succeeds, so a failed COMMIT still gets a ROLLBACK here.
  if (done_) return;
  try {
    db_.exec("ROLLBACK");
  } catch (const SqliteError&) {
    // SQLite has already rolled back after some errors; nothing is left to undo.
  }
}

void Transaction::commit() {
  db_.exec("COMMIT");
  done_ = true;
}

}  // namespace sk::history
