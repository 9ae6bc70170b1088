#pragma once
// The Score Summary: every stored result of the three readers as text, with the
// titles of the caption file in the interface language, and a print button.
#include <array>
#include <string>

#include "core/app.h"
#include "runtime/form.h"

namespace sk {

class ScoreSummary : public Form {
 public:
  static constexpr const char* kName = "Scoresu";
  // Entries 1 to 30 of the caption file; entry 0 is never used.
  static constexpr int kSummaryLines = 30;
  using SummaryLineTable = std::array<std::string, kSummaryLines + 1>;

  // The titles live as long as the program, not the window: a shorter caption
  // file read later keeps the titles of an earlier reading.
  ScoreSummary(Runtime& runtime, App& app, SummaryLineTable& summaryLines);

  Label Label27{*this, "Label27"};
  Label Label4{*this, "Label4"};
  Label Label2{*this, "Label2"};
  Label Label16{*this, "Label16"};
  Label Label3{*this, "Label3"};
  Label Label1{*this, "Label1"};
  Label Label20{*this, "Label20"};
  TextBox Text1{*this, "Text1"};
  Button Command1{*this, "Command1"};
  // Opens the Progress window of the current reader (beside the print button's row).
  Button ProgressButton{*this, "ProgressButton"};

  void onActivate() override;

 private:
  // Fills SummaryLines from the caption file of the language; false when it
  // cannot be read (the table then keeps what it held).
  bool readCaptionFile();
  void print();

  App& app_;
  SummaryLineTable& SummaryLines;
};

// The caption file of an interface language: 1 English, anything else French.
const char* scoreCaptionFile(int language);

// The 45 lines of the score text (each ended by CR LF): for each of the 15
// blocks its title, the shares of correct answers and the average times.
std::string scoreSummaryText(const ScoreTable& scores, const ScoreSummary::SummaryLineTable& titles);

}  // namespace sk
