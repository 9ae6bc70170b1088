// What the reader is told when the history cannot be kept: the real cause, in
// the interface language, and no promise that the next step breaks. Each case
// runs in a child process, so that it can have a read-only disk (a private bind
// mount) or be a user who may only read the data folder.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "support/test_app.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

bool readOnlyDisk(const fs::path& dir) {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool userWhoMayOnlyRead(const fs::path& dir) {
  // The folders up to the data folder can be passed through and read, not written.
  for (fs::path p = dir; p != p.root_path(); p = p.parent_path()) {
    std::error_code ignored;
    if (p == fs::temp_directory_path()) break;
    fs::permissions(p,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ignored);
  }
  return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

bool companionFolder(const fs::path& dir, const char* suffix) {
  return fs::create_directory(dir / (std::string(history::kHistoryFileName) + suffix));
}

bool newerHistory(const fs::path& dir) {
  sqlite3* db = nullptr;
  const bool made = sqlite3_open((dir / history::kHistoryFileName).c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, "CREATE TABLE runs (id INTEGER); PRAGMA user_version = 9;", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return made;
}

// The messages the program shows when it first needs the history, in a child
// process prepared by `prepare`.
std::string messagesInChild(int language, const std::function<bool(const fs::path& dataDir)>& prepare) {
  test::TestApp t;
  t.app->settings.Language = language;
  t.app->settingsLoaded = true;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string shown = "the case could not be prepared";
    if (prepare(t.dataDir)) {
      t.app->history.store();
      shown.clear();
      for (const std::string& m : t.host.messages) shown += m + "\n";
    }
    [[maybe_unused]] const auto n = ::write(pipeEnds[1], shown.data(), shown.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  ::waitpid(child, nullptr, 0);
  return shown;
}

TEST(HistoryMessages, NameTheRealCauseAndPromiseNothingTheNextStepBreaks) {
  const struct {
    const char* name;
    int language;  // 1 English, 2 French
    std::function<bool(const fs::path&)> prepare;
    std::vector<std::string> shows;
    std::vector<std::string> neverShows;
  } cases[] = {
      {"a folder in place of the log",
       1,
       [](const fs::path& d) { return companionFolder(d, "-wal"); },
       {"history.sqlite-wal, the file SQLite keeps beside it, is a folder, not a file",
        "Training goes on without the history."},
       {"history.sqlite: it is a folder", "as usual"}},
      {"a folder in place of the log's index",
       2,
       [](const fs::path& d) { return companionFolder(d, "-shm"); },
       {"history.sqlite-shm, le fichier que SQLite tient à côté, est un dossier, pas un fichier",
        "L’entraînement continue sans l’historique."},
       {"readonly", "comme d’habitude"}},
      {"a history of a newer version",
       1,
       newerHistory,
       {"it was written by a newer version of Skimtrak (history version 9; this one reads up to version 4)"},
       {"the system reports"}},
      {"a read-only disk",
       1,
       readOnlyDisk,
       {"is on a read-only disk"},
       {"no such file", "as usual", "saved in the settings file"}},
      {"a data folder the user may only read",
       2,
       userWhoMayOnlyRead,
       {"vous n’avez pas le droit de créer des fichiers dans le dossier de données"},
       {"introuvable", "comme d’habitude", "fichier de réglages"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = messagesInChild(c.language, c.prepare);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << "one message: " << shown;
    for (const std::string& text : c.shows) EXPECT_NE(shown.find(text), std::string::npos) << shown;
    for (const std::string& text : c.neverShows) EXPECT_EQ(shown.find(text), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace sk
