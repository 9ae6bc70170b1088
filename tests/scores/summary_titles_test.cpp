// The Score Summary's titles belong to the program, not to its window: a short
// caption file read after the window was closed keeps the titles read before.
#include <gtest/gtest.h>

#include <string>

#include "core/main_menu.h"
#include "runtime/text.h"
#include "scores/score_summary.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

std::string captionFile(int last, const std::string& prefix) {
  std::string text = "Heading\r\nPrint it\r\n";
  for (int n = 3; n <= last; ++n) text += prefix + std::to_string(n) + "\r\n";
  return text;
}

TEST(SummaryTitles, AShortCaptionFileKeepsTheTitlesOfAnEarlierReadingAfterTheWindowWasClosed) {
  TestApp t;
  t.show(MainMenu::kName);
  t.writeFile("score.txt", captionFile(17, "Old "));
  t.show(ScoreSummary::kName);
  t.closeWindow(t.rt->form(ScoreSummary::kName));
  ASSERT_FALSE(t.rt->isLoaded(ScoreSummary::kName));

  t.writeFile("score.txt", captionFile(5, "New "));  // titles 3 to 5 only
  t.rt->userActivate(t.rt->form(MainMenu::kName));
  t.show(ScoreSummary::kName);
  const auto lines = splitLines(t.rt->form<ScoreSummary>().Text1.text());
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[0], "New 3");
  EXPECT_EQ(lines[6], "New 5");
  EXPECT_EQ(lines[9], "Old 6");
  EXPECT_EQ(lines[42], "Old 17");
  EXPECT_TRUE(t.host.messages.empty());
}

}  // namespace
}  // namespace sk
