#pragma once
// A thin RAII layer over the system's SQLite library: one connection, prepared
// statements with bound parameters only (no value is ever pasted into SQL text),
// and errors as exceptions that carry SQLite's result code.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sk::history {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what, int systemErrno = 0)
      : std::runtime_error(what), code_(code), systemErrno_(systemErrno) {}
  // SQLite's primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_READONLY, ...).
  int code() const { return code_; }
  // The file is not a database or its pages are damaged.
  bool damaged() const;
  // The system's error (errno) behind a failed file operation, 0 when none.
  int systemErrno() const { return systemErrno_; }

 private:
  int code_;
  int systemErrno_;
};

class Statement;

class Database {
 public:
  enum class Mode {
    ReadWrite,  // created when missing
    ReadOnly,   // never written; the write-ahead log of another copy is read
    Immutable,  // never written nor locked: for a folder that cannot be written
  };
  explicit Database(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs statements that take no parameters (schema, pragmas, transactions).
  void exec(const char* sql);
  // How long a statement waits for another connection's lock before it fails.
  void setBusyTimeout(int ms);
  Statement prepare(const char* sql);
  std::int64_t lastInsertId() const;
  int changes() const;
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;

  // Parameters count from 1, as in SQLite.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, const std::string& value);
  Statement& bindNull(int index);
  // True while a row is there to read; false once the statement is done.
  bool step();
  // Runs a statement that returns no rows.
  void run();
  void reset();

  // Columns count from 0.
  std::int64_t int64(int column) const;
  double real(int column) const;
  std::string text(int column) const;  // empty for NULL

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a group of statements as one transaction: committed by commit(), rolled
// back when left without it (an exception on the way).
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace sk::history
