// Deleting a reader's history from the Progress window: when the history
// refuses (another copy of the program holds it locked for writing), the reader
// is told in the interface language and the runs stay; once it is free again
// the deletion goes through.
#include <gtest/gtest.h>

#include <string>

#include "core/main_menu.h"
#include "history/run_history.h"
#include "history/sqlite_db.h"
#include "scores/progress.h"
#include "support/test_app.h"

namespace sk {
namespace {

TEST(ProgressDelete, ADeletionTheHistoryRefusesIsToldAndTheRunsStay) {
  const struct {
    int language;
    const char* refused;  // the start of the message
    const char* reader;
  } cases[] = {
      {1, "The runs of reader 2 could not be deleted from the history ", "reader 2"},
      {2, "Les parties du lecteur 2 n’ont pas pu être effacées de l’historique ", "lecteur 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reader);
    test::TestApp t;
    t.show(MainMenu::kName);
    t.app->settings.Language = c.language;
    t.app->settings.Reader = 2;
    history::RunRecord run;
    run.reader = 2;
    run.variant = {1, 1};
    run.answers = 3;
    t.app->history.store()->record(run);
    ProgressModel model(*t.app);
    ASSERT_EQ(model.variants().size(), 1u);

    const std::filesystem::path file = t.dataDir / history::kHistoryFileName;
    {
      // Another copy of the program is writing: the deletion waits, then gives up.
      history::Database other(file);
      other.exec("BEGIN EXCLUSIVE");
      const std::string problem = model.deleteReaderHistory();
      EXPECT_EQ(problem.rfind(c.refused, 0), 0u) << problem;
      EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
      EXPECT_NE(problem.find("locked"), std::string::npos) << "SQLite's reason: " << problem;
      EXPECT_EQ(model.variants().size(), 1u) << "the runs are still shown";
      other.exec("ROLLBACK");
    }
    EXPECT_EQ(history::HistoryStore(file).runCount(2, {1, 1}), 1);

    EXPECT_EQ(model.deleteReaderHistory(), "");
    EXPECT_TRUE(model.variants().empty());
    EXPECT_EQ(history::HistoryStore(file).runCount(2, {1, 1}), 0);
    EXPECT_TRUE(t.host.messages.empty()) << "the window shows the message, not the runtime";
  }
}

}  // namespace
}  // namespace sk
