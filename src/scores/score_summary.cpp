#include "scores/score_summary.h"

#include "core/colors.h"
#include "core/score_rows.h"
#include "runtime/classic.h"
#include "runtime/textfile.h"

namespace sk {
namespace {

constexpr const char* kCrLf = "\r\n";

// The leading spaces of each column's format set the columns apart on screen.
constexpr std::array<const char*, 6> kShareFormats = {
    "       ###000.00%", "       ###000.00%", "       ###000.00%",
    "       ###000.00%", "      ###000.00%",  "      ###000.00%",
};
constexpr std::array<const char*, 6> kTimeFormats = {
    "          ###00.00",    "            ###00.00", "            ###00.00",
    "             ###00.00", "            ###00.00", "           ###00.00",
};

// Mind Imaging has no "X 2" option: a run of spaces stands where those columns are.
struct MindCell {
  int column;
  const char* format;
  int gap;  // spaces after the cell
};
using MindLine = std::array<MindCell, 3>;
constexpr MindLine kMindShareEasy = {
    {{1, "       ###000.00%", 22}, {3, "       ###000.00%", 24}, {5, "      ###000.00%", 23}}};
constexpr MindLine kMindShareAdvanced = {
    {{1, "       ###000.00%", 22}, {3, "       ###000.00%", 24}, {5, "      ###000.00%", 24}}};
constexpr MindLine kMindTime = {
    {{1, "          ###00.00", 24}, {3, "           ###00.00", 24}, {5, "           ###00.00", 24}}};

std::string allColumns(const ScoreTable& scores, int metric, int row) {
  const auto& formats = metric == 1 ? kShareFormats : kTimeFormats;
  std::string line;
  for (int column = 1; column <= ScoreTable::kColumns; ++column)
    line += Format(scores.cell(metric, row, column), formats[column - 1]);
  return line;
}

std::string mindColumns(const ScoreTable& scores, int metric, int row, const MindLine& cells) {
  std::string line;
  for (const MindCell& c : cells) {
    line += Format(scores.cell(metric, row, c.column), c.format);
    line.append(static_cast<std::size_t>(c.gap), ' ');
  }
  return line;
}

}  // namespace

const char* scoreCaptionFile(int language) { return language == 1 ? "score.txt" : "scoref.txt"; }

std::string scoreSummaryText(const ScoreTable& scores, const ScoreSummary::SummaryLineTable& titles) {
  std::string text;
  for (std::size_t block = 0; block < kSummaryBlockRows.size(); ++block) {
    const int row = kSummaryBlockRows[block];
    text += titles[block + 3] + kCrLf;
    if (row < mindScoreRow(1)) {
      text += allColumns(scores, 1, row) + kCrLf;
      text += allColumns(scores, 2, row) + kCrLf;
    } else {
      text += mindColumns(scores, 1, row, row == mindScoreRow(1) ? kMindShareEasy : kMindShareAdvanced) + kCrLf;
      text += mindColumns(scores, 2, row, kMindTime) + kCrLf;
    }
  }
  return text;
}

ScoreSummary::ScoreSummary(Runtime& runtime, App& app, SummaryLineTable& summaryLines)
    : Form(runtime, kName), app_(app), SummaryLines(summaryLines) {
  caption = "Score Summary";
  titleMessage = MessageId::TitleScoreSummary;
  place(30, 1425, 9630, 6450);
  maximized = true;

  Label27.caption = "Skimtrak";
  Label27.place(4080, 120, 2055, 495);
  Label27.font.size = 18;

  struct Heading {
    Label* label;
    const char* caption;
    int left;
    int top;
    int width;
    double fontSize;
  };
  const Heading headings[] = {
      {&Label4, "READER 1", 1560, 600, 1455, 12},  {&Label2, "READER 2", 4200, 600, 1455, 12},
      {&Label16, "READER 3", 6600, 600, 1455, 12}, {&Label3, "X 2", 2640, 960, 375, 8.25},
      {&Label1, "X 2", 5280, 960, 375, 8.25},      {&Label20, "X 2", 7800, 960, 375, 8.25},
  };
  // The "X 2" marks are a little wider than 255 twips so that the mark stays on
  // one line in the wider sans font that stands in for MS Sans Serif.
  for (const Heading& h : headings) {
    h.label->caption = h.caption;
    h.label->place(h.left, h.top, h.width, 255);
    h.label->font.size = h.fontSize;
  }

  Text1.place(480, 1320, 9015, 4575);
  Text1.multiLine = true;
  Text1.verticalScrollBar = true;
  Text1.backColor = kScoreTextGrey;
  // 10 points rather than 12: the stand-in sans font is wider than MS Sans Serif,
  // and at 12 points a line of six results would wrap inside the box.
  Text1.font.size = 10;
  Text1.setText("Text1");
  // Read, not written: the keys scroll the scores, typing changes nothing.
  Text1.locked = true;
  escapeCloses = true;

  Command1.caption = "print";
  // Wider than its 855 twips of old, so "Imprimer" fits at 12 points.
  Command1.place(120, 6000, 1095, 375);
  Command1.font.size = 12;
  Command1.onClick = [this] { print(); };

  // Right of the print button's row, under the end of the text box, where it
  // covers nothing of the summary.
  ProgressButton.place(7800, 6000, 1695, 375);
  ProgressButton.font.size = 12;
  ProgressButton.onClick = [this] {
    if (app_.openProgress) app_.openProgress();
  };
}

bool ScoreSummary::readCaptionFile() {
  const std::string name = scoreCaptionFile(app_.settings.Language);
  // Fields past the table's end are not read.
  TextRead read = app_.readDataFields(name, kSummaryLines);
  if (!read.ok()) {
    runtime().message(app_.unreadableFileMessage(MessageId::ScoreCaptionsUnreadable, name, read.problem));
    return false;
  }
  for (std::size_t i = 0; i < read.items.size(); ++i) SummaryLines[i + 1] = std::move(read.items[i]);
  return true;
}

void ScoreSummary::onActivate() {
  const bool captionsRead = readCaptionFile();
  for (Label* heading : {&Label4, &Label2, &Label16}) heading->caption = app_.ui(UiEntry::Reader);
  // Without its caption file the button still speaks the interface's language.
  if (captionsRead)
    Command1.caption = SummaryLines[2];
  else if (!app_.ui(UiEntry::Print).empty())
    Command1.caption = app_.ui(UiEntry::Print);
  ProgressButton.caption = app_.rt.messageText(MessageId::ProgressButton);
  Text1.setText(scoreSummaryText(app_.scores, SummaryLines));
}

void ScoreSummary::print() {
  const PrintOutcome outcome = runtime().printer().printForm(*this);
  if (!outcome.message.empty()) {
    runtime().message(outcome.message);
  } else if (!outcome.printed) {
    runtime().message(MessageId::PrintFailed);
  }
}

}  // namespace sk
