// The Progress window's export: the runs and reading tests in the file the
// reader names, the answers beside it, and a message that names both, or the
// file that could not be written and why, in the interface language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/history_export.h"
#include "core/main_menu.h"
#include "history/history_csv.h"
#include "scores/progress.h"
#include "support/test_app.h"

namespace sk {
namespace {

TEST(AnswersCsvFile, StandsBesideTheRunsFile) {
  const struct {
    const char* runs;
    const char* answers;
  } cases[] = {
      {"runs.csv", "runs-answers.csv"}, {"/home/ann/Runs.CSV", "/home/ann/Runs-answers.CSV"},
      {"runs", "runs-answers.csv"},     {"my.runs.txt", "my.runs.txt-answers.csv"},
      {"./-x.csv", "./-x-answers.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runs);
    EXPECT_EQ(answersCsvFile(c.runs).string(), c.answers);
  }
}

TEST(ProgressExport, WritesTheAnswersBesideTheRunsAndSaysWhereOrWhatFailed) {
  const struct {
    int language;
    const char* written;  // the start of the message when both files were written
    const char* failed;   // the start of the message when the answers file cannot be
    const char* folder;   // how the reason names a folder in the file's place
  } cases[] = {
      {1, "The history was written to ", "The history could not be written to ", "folder"},
      {2, "L’historique a été écrit dans ", "L’historique n’a pas pu être écrit dans ", "dossier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    test::TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.Language = c.language;
    history::RunRecord run;
    run.reader = 1;
    run.variant = {1, 1};
    run.answers = 1;
    run.correct = 1;
    t.app->history.store()->record(run, std::vector<history::AnswerRecord>{{1, 640, true, "a", "a"}});
    ProgressModel model(*t.app);

    const std::filesystem::path file = t.dataDir / "out" / "history.csv";
    std::filesystem::create_directories(file.parent_path());
    const std::string message = model.exportTo(file);
    EXPECT_EQ(message.rfind(c.written, 0), 0u) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find((t.dataDir / "out" / "history-answers.csv").string()), std::string::npos) << message;
    EXPECT_EQ(t.readFile("out/history.csv").rfind(history::kCsvHeader, 0), 0u);
    EXPECT_EQ(t.readFile("out/history-answers.csv"),
              std::string(history::kAnswersCsvHeader) +
                  "\r\n1970-01-01T00:00:00Z,1,Recognition Span,1 letter,1,1,640,1,a,a\r\n");

    // A folder stands where the answers would go: the message names it and why.
    const std::filesystem::path other = t.dataDir / "out" / "other.csv";
    std::filesystem::create_directory(t.dataDir / "out" / "other-answers.csv");
    const std::string refused = model.exportTo(other);
    EXPECT_EQ(refused.rfind(std::string(c.failed) + (t.dataDir / "out" / "other-answers.csv").string(), 0), 0u)
        << refused;
    EXPECT_NE(refused.find(c.folder), std::string::npos) << refused;
  }
}

}  // namespace
}  // namespace sk
