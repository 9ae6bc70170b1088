/*
 * Checks the Score Summary window. Its text box lists fifteen blocks of three lines: a title from
 * field 3 onward of the caption file score.txt, then a line of share cells and a line of time
 * cells from the score table (first index 1 and 2). Blocks follow a fixed order that swaps some
 * rows, and the two Mind Imaging blocks show only columns 1, 3 and 5. The Summary helper shows the
 * main menu first, so reopen can activate the menu and bring the summary forward again, which
 * re-reads the captions and rebuilds the text. Other tests cover quoting, short and missing
 * caption files, printing messages and the shipped caption files.
 */
#include "scores/score_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_menu.h"
#include "runtime/text.h"
#include "runtime/textfile.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

// Every line ended by CR LF, the last one too.
std::string crlfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A caption file whose fields are Heading, Print it, Title 3, ..., Title <last>.
std::string captionFile(int last, const std::string& prefix = "Title ") {
  // Field 2 becomes the print button's caption (see the quoted-comma test), and titles start at
  // field 3.
  std::vector<std::string> lines = {"Heading", "Print it"};
  for (int n = 3; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return crlfLines(lines);
}

// The menu is up, so the Score Summary can be sent back and brought forward again.
struct Summary {
  explicit Summary(TestApp::Data data = TestApp::Data::Shipped) : t(data) { t.show(MainMenu::kName); }
  ScoreSummary& open() { return t.show<ScoreSummary>(); }
  ScoreSummary& reopen() {
    // Activating the menu sends the summary back; showing it again runs its activation anew.
    t.rt->userActivate(t.rt->form(MainMenu::kName));
    return open();
  }
  std::vector<std::string> lines() { return splitLines(t.rt->form<ScoreSummary>().Text1.text()); }
  TestApp t;
};

// Cells of a score table of zeros.
const std::string kZeroShares =
    "       000.00%"
    "       000.00%"
    "       000.00%"
    "       000.00%"
    "      000.00%"
    "      000.00%";
// Time cells have two digits before the point and no percent sign. Each cell's leading spaces are
// fixed, so a value of 100 makes the line one character longer instead of using up a space.
const std::string kZeroTimes =
    "          00.00"
    "            00.00"
    "            00.00"
    "             00.00"
    "            00.00"
    "           00.00";
// Blanks fill columns 2, 4 and 6 of a Mind Imaging block; the last blank is one space shorter for
// the easy level than for the advanced one.
const std::string kZeroMindSharesEasy =
    "       000.00%"
    "                      "
    "       000.00%"
    "                        "
    "      000.00%"
    "                       ";
const std::string kZeroMindSharesAdvanced =
    "       000.00%"
    "                      "
    "       000.00%"
    "                        "
    "      000.00%"
    "                        ";
const std::string kZeroMindTimes =
    "          00.00"
    "                        "
    "           00.00"
    "                        "
    "           00.00"
    "                        ";

// Captions 3 to 17 title the fifteen blocks. The row comments show which score row fills each
// block, with rows 4 and 5, 6 and 7, and 8 and 9 swapped. Fifteen blocks of three lines give 45
// lines, the last one also ended by CR LF.
TEST(ScoreSummary, WholeTextOfATableOfZeros) {
  Summary s;
  s.t.writeFile("score.txt", captionFile(17));
  auto& f = s.open();
  const std::string expected = crlfLines({
      "Title 3",      kZeroShares,
      kZeroTimes,  // row 1
      "Title 4",      kZeroShares,
      kZeroTimes,  // row 2
      "Title 5",      kZeroShares,
      kZeroTimes,  // row 3
      "Title 6",      kZeroShares,
      kZeroTimes,  // row 5
      "Title 7",      kZeroShares,
      kZeroTimes,  // row 4
      "Title 8",      kZeroShares,
      kZeroTimes,  // row 7
      "Title 9",      kZeroShares,
      kZeroTimes,  // row 6
      "Title 10",     kZeroShares,
      kZeroTimes,  // row 9
      "Title 11",     kZeroShares,
      kZeroTimes,  // row 8
      "Title 12",     kZeroShares,
      kZeroTimes,  // row 10
      "Title 13",     kZeroShares,
      kZeroTimes,  // row 11
      "Title 14",     kZeroShares,
      kZeroTimes,  // row 12
      "Title 15",     kZeroShares,
      kZeroTimes,  // row 13
      "Title 16",     kZeroMindSharesEasy,
      kZeroMindTimes,  // row 14
      "Title 17",     kZeroMindSharesAdvanced,
      kZeroMindTimes,  // row 15
  });
  EXPECT_EQ(f.Text1.text(), expected);
  EXPECT_EQ(s.lines().size(), 45u);
}

TEST(ScoreSummary, WholeTextShowsSharesTimesAndTheBlockOrder) {
  Summary s;
  s.t.writeFile("score.txt", captionFile(17));
  ScoreTable& scores = s.t.app->scores;
  // The first index picks shares (1) or times (2), then row and column; 2.5 in the time table
  // shows as 02.50.
  scores.cell(1, 1, 1) = 1;  // a share of 1 is 100.00%
  scores.cell(2, 1, 1) = 2.5;
  scores.cell(1, 4, 2) = 0.75;  // row 4 is block 5: letters after digits
  scores.cell(2, 4, 4) = 100;   // three integer digits: one character wider
  scores.cell(1, 5, 6) = 0.75;  // row 5 is block 4
  scores.cell(2, 5, 6) = 100;
  // Rows 14 and 15 fill the Mind Imaging blocks under titles 16 and 17, whose columns 3 and 5
  // still show.
  scores.cell(1, 14, 3) = 0.75;
  scores.cell(2, 14, 3) = 100;
  scores.cell(1, 15, 5) = 1;
  scores.cell(2, 15, 5) = 2.5;
  for (int column : {2, 4, 6}) {  // Mind Imaging never shows the "X 2" columns
    scores.cell(1, 14, column) = scores.cell(1, 15, column) = 0.5;
    scores.cell(2, 14, column) = scores.cell(2, 15, column) = 7;
  }
  auto& f = s.open();
  // Row 4's share in column 2 and its time in column 4 both land in block 5, so each cell stays in
  // its own column. Each 100.00 pushes the rest of its line one space to the right.
  const std::string expected = crlfLines({
      "Title 3",
      "       100.00%"
      "       000.00%"
      "       000.00%"
      "       000.00%"
      "      000.00%"
      "      000.00%",
      "          02.50"
      "            00.00"
      "            00.00"
      "             00.00"
      "            00.00"
      "           00.00",
      "Title 4",
      kZeroShares,
      kZeroTimes,
      "Title 5",
      kZeroShares,
      kZeroTimes,
      "Title 6",
      "       000.00%"
      "       000.00%"
      "       000.00%"
      "       000.00%"
      "      000.00%"
      "      075.00%",
      "          00.00"
      "            00.00"
      "            00.00"
      "             00.00"
      "            00.00"
      "           100.00",
      "Title 7",
      "       000.00%"
      "       075.00%"
      "       000.00%"
      "       000.00%"
      "      000.00%"
      "      000.00%",
      "          00.00"
      "            00.00"
      "            00.00"
      "             100.00"
      "            00.00"
      "           00.00",
      "Title 8",
      kZeroShares,
      kZeroTimes,
      "Title 9",
      kZeroShares,
      kZeroTimes,
      "Title 10",
      kZeroShares,
      kZeroTimes,
      "Title 11",
      kZeroShares,
      kZeroTimes,
      "Title 12",
      kZeroShares,
      kZeroTimes,
      "Title 13",
      kZeroShares,
      kZeroTimes,
      "Title 14",
      kZeroShares,
      kZeroTimes,
      "Title 15",
      kZeroShares,
      kZeroTimes,
      "Title 16",
      "       000.00%"
      "                      "
      "       075.00%"
      "                        "
      "      000.00%"
      "                       ",
      "          00.00"
      "                        "
      "           100.00"
      "                        "
      "           00.00"
      "                        ",
      "Title 17",
      "       000.00%"
      "                      "
      "       000.00%"
      "                        "
      "      100.00%"
      "                        ",
      "          00.00"
      "                        "
      "           00.00"
      "                        "
      "           02.50"
      "                        ",
  });
  EXPECT_EQ(f.Text1.text(), expected);
}

TEST(ScoreSummary, CaptionsHeadingsAndMarks) {
  Summary s;
  // The interface's Reader entry becomes the caption of all three heading labels, while the three
  // marks stay "X 2".
  s.t.app->ui.set(UiEntry::Reader, "Lector");
  auto& f = s.open();
  EXPECT_EQ(f.Command1.caption, "Print");
  // With shipped data the first line is the first block's title from the shipped score.txt.
  EXPECT_EQ(s.lines().front(), "Recognition Span, 1 letter");
  for (const Label* heading : {&f.Label4, &f.Label2, &f.Label16}) EXPECT_EQ(heading->caption, "Lector");
  for (const Label* mark : {&f.Label3, &f.Label1, &f.Label20}) EXPECT_EQ(mark->caption, "X 2");
  EXPECT_EQ(f.caption, "Score Summary");
  EXPECT_EQ(f.Label27.caption, "Skimtrak");

  // Another language is read at the next activation; typed text does not survive it.
  s.t.type(f.Text1, "scribbled over");
  s.t.app->settings.Language = 2;
  // Reopening reads the French captions and rebuilds the text, so the typed text is gone, the line
  // count is unchanged and the button caption follows.
  s.reopen();
  EXPECT_EQ(f.Command1.caption, "Imprimer");
  EXPECT_EQ(s.lines().front(), "Empan de reconnaissance, 1 lettre");
  EXPECT_EQ(s.lines().size(), 45u);
  for (const Label* mark : {&f.Label3, &f.Label1, &f.Label20}) EXPECT_EQ(mark->caption, "X 2");
}

TEST(ScoreSummary, QuotedCommaStaysInOneCaptionAnUnquotedOneSplitsIt) {
  Summary s;
  // Field 3 is quoted, so its comma stays. Field 4 has a bare comma and becomes two fields, so
  // every later caption lands one block further on.
  s.t.writeFile("score.txt", "Heading\r\n\"Print, now\"\r\n\"Span, one\"\r\nSpan, two\r\nSpan three\r\n");
  auto& f = s.open();
  EXPECT_EQ(f.Command1.caption, "Print, now");
  const auto lines = s.lines();
  EXPECT_EQ(lines[0], "Span, one");
  EXPECT_EQ(lines[3], "Span");  // the rest of the caption moves to the next block
  EXPECT_EQ(lines[6], "two");
  EXPECT_EQ(lines[9], "Span three");
}

TEST(ScoreSummary, ShortCaptionFilesLeaveTitlesAsTheyWere) {
  Summary s;
  // Only fields 3 to 5 exist, so blocks 1 to 3 get titles and blocks 4 to 15 keep their empty
  // starting titles; a block's title is at index 3 × (block − 1).
  s.t.writeFile("score.txt", captionFile(5, "First "));
  s.open();
  auto lines = s.lines();
  EXPECT_EQ(lines[6], "First 5");
  for (int block = 4; block <= 15; ++block) EXPECT_EQ(lines[3 * (block - 1)], "") << block;

  // After a full file, a short one overwrites only blocks 1 to 3, and blocks 4 to 15 keep the full
  // file's titles.
  s.t.writeFile("score.txt", captionFile(17, "Full "));
  s.reopen();
  s.t.writeFile("score.txt", captionFile(5, "Short "));
  s.reopen();
  lines = s.lines();
  EXPECT_EQ(lines[6], "Short 5");
  EXPECT_EQ(lines[9], "Full 6");
  EXPECT_EQ(lines[42], "Full 17");

  // Fields beyond the table's thirty entries are left unread.
  s.t.writeFile("score.txt", captionFile(40, "Long "));
  s.reopen();
  lines = s.lines();
  // Forty fields give no extra lines and no message.
  EXPECT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[42], "Long 17");
  EXPECT_TRUE(s.t.host.messages.empty());
}

TEST(ScoreSummary, MissingCaptionFileIsReportedAndTheWindowStaysUsable) {
  Summary s;
  // Without score.txt, one message names the file and the data folder. The titles stay empty and
  // the share lines still show zeros.
  s.t.removeFile("score.txt");
  auto& f = s.open();
  ASSERT_EQ(s.t.host.messages.size(), 1u);
  EXPECT_NE(s.t.host.messages[0].find("score.txt"), std::string::npos);
  EXPECT_NE(s.t.host.messages[0].find(s.t.dataDir.string()), std::string::npos);
  EXPECT_TRUE(f.visible());
  // The interface's word for it, not the English design caption.
  EXPECT_EQ(f.Command1.caption, "Print");
  const auto lines = s.lines();
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], kZeroShares);
  // Printing still works with no titles read.
  s.t.click(f.Command1);
  EXPECT_EQ(s.t.printer.printed, std::vector<std::string>{"Scoresu"});

  // Titles read earlier stay when the file goes missing later.
  s.t.writeFile("score.txt", captionFile(17));
  s.reopen();
  // The second reopen finds no file yet keeps both the titles and the print caption from the
  // first.
  s.t.removeFile("score.txt");
  s.reopen();
  EXPECT_EQ(s.lines()[0], "Title 3");
  EXPECT_EQ(f.Command1.caption, "Print");
}

TEST(ScoreSummary, PrintingTellsWhatHappened) {
  // PrintOutcome pairs success with a message. A non-empty message is shown as given, on success
  // or on failure, and a failure with no message gets the window's own sentence.
  const struct {
    PrintOutcome outcome;
    const char* message;
  } cases[] = {
      {{true, "No printer is set up, so the page was saved as the PDF file x.pdf."},
       "No printer is set up, so the page was saved as the PDF file x.pdf."},
      {{false, "The printer lp did not accept the page."}, "The printer lp did not accept the page."},
      {{false, ""}, "The Score Summary could not be printed."},
  };
  for (const auto& c : cases) {
    // A fresh app per case starts the printer and message records empty.
    Summary s;
    s.t.printer.outcome = c.outcome;
    auto& f = s.open();
    s.t.click(f.Command1);
    EXPECT_EQ(s.t.printer.printed, std::vector<std::string>{"Scoresu"});
    EXPECT_EQ(s.t.host.messages, std::vector<std::string>{c.message});
  }
}

// Both shipped caption files must use CR LF throughout, end with one, and hold exactly seventeen
// non-empty fields: the two leading fields and the fifteen titles.
TEST(ScoreSummaryData, ShippedCaptionFilesHoldSeventeenCaptions) {
  for (const char* name : {"score.txt", "scoref.txt"}) {
    const std::string text = test::shippedFile(name);
    EXPECT_TRUE(text.ends_with("\r\n")) << name;
    // Each LF found must have a CR just before it; i > 0 keeps the check from reading before the
    // first byte.
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << name << " at byte " << i;
    FieldReader fields(text);
    int count = 0;
    while (auto field = fields.next()) {
      ++count;
      EXPECT_FALSE(field->empty()) << name << " field " << count;
    }
    EXPECT_EQ(count, 17) << name;
  }
}

TEST(ScoreSummaryData, ShippedTitlesFollowTheBlockOrder) {
  // Fields 3 to 17 in block order: the span lengths, then each layout with its
  // digits before its letters, the four word variants, the two Mind Imaging levels.
  const struct {
    const char* file;
    std::vector<std::vector<std::string>> words;  // words each title must hold
  } files[] = {
      {"score.txt",
       {{"Span", "1"},
        {"Span", "2"},
        {"Span", "3"},
        {"Character", "left", "digits"},
        {"Character", "left", "letters"},
        {"Character", "right", "digits"},
        {"Character", "right", "letters"},
        {"Character", "vertical", "digits"},
        {"Character", "vertical", "letters"},
        {"Word", "easy"},
        {"Word", "advanced"},
        {"Word", "synonym", "easy"},
        {"Word", "synonym", "advanced"},
        {"Mind", "easy"},
        {"Mind", "advanced"}}},
      {"scoref.txt",
       {{"Empan", "1"},
        {"Empan", "2"},
        {"Empan", "3"},
        {"caractères", "gauche", "chiffres"},
        {"caractères", "gauche", "lettres"},
        {"caractères", "droite", "chiffres"},
        {"caractères", "droite", "lettres"},
        {"caractères", "verticale", "chiffres"},
        {"caractères", "verticale", "lettres"},
        {"mots", "facile"},
        {"mots", "avancé"},
        {"mots", "synonymes", "facile"},
        {"mots", "synonymes", "avancé"},
        {"Imagerie", "facile"},
        {"Imagerie", "avancé"}}},
  };
  for (const auto& f : files) {
    FieldReader fields(test::shippedFile(f.file));
    std::vector<std::string> titles;
    while (auto field = fields.next()) titles.push_back(*field);
    ASSERT_EQ(titles.size(), 17u) << f.file;
    for (std::size_t block = 0; block < f.words.size(); ++block) {
      // titles[block + 2] maps block 0 to field 3.
      const std::string& title = titles[block + 2];
      for (const std::string& word : f.words[block])
        EXPECT_NE(title.find(word), std::string::npos) << f.file << " block " << block + 1 << ": " << title;
      // Plain word lists must not read as synonym lists.
      if (block == 9 || block == 10) {
        // Blocks 9 and 10 (counted from zero) are the plain easy and advanced word lists. A
        // synonym title would also hold their words, so only this check tells them apart.
        EXPECT_EQ(title.find("syn"), std::string::npos) << f.file << ": " << title;
      }
    }
  }
}

}  // namespace
}  // namespace sk
