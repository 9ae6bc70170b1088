#pragma once
// One reading test, as its window drives it: the reader chooses a text,
// presses Start (the time starts on the monotonic clock), reads, presses Done
// (the time stops), answers every question with the text hidden and presses
// Finish; the result gives the figures and their change against the reader's
// earlier tests of that language. Only a finished test is recorded, for the
// reader the window was opened for, when score recording was on at Start;
// leaving at any stage before records nothing. No Qt here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "reading/reading_comparison.h"
#include "reading/reading_library.h"

namespace sk::reading {

class ReadingSession {
 public:
  enum class Stage { Choosing, Reading, Questions, Result };
  enum class Recording { Recorded, Off, Failed };

  // Reads the texts of the material language and the current reader's earlier
  // tests (creating no history when there is none yet).
  explicit ReadingSession(App& app);

  Stage stage() const { return stage_; }
  int reader() const { return reader_; }
  const Library& library() const { return library_; }
  // The messages about the files that cannot be used, as one text; empty when every file can.
  std::string problems() const;
  // One line per text on offer: its title, words and when the reader last read it.
  std::vector<std::string> choiceLines() const;
  // The first text the reader has no test of; once all are read, the one read
  // longest ago. None when there is no text.
  std::optional<std::size_t> suggested() const;

  // Choosing → Reading with that text: the time starts.
  void start(std::size_t choice);
  // The text chosen (Reading and later).
  const ReadingText& text() const;
  // Reading → Questions: the time stops.
  void done();
  void answer(std::size_t question, std::size_t option);
  const std::vector<std::optional<std::size_t>>& answers() const { return answers_; }
  std::size_t answeredCount() const;
  bool canFinish() const;
  // Questions → Result: the figures, their comparison, and the test recorded.
  void finish();
  // Back to Choosing from any stage; nothing is recorded.
  void abandon();

  std::int64_t readingMs() const { return readingMs_; }
  int correctCount() const;
  // The test as taken (Result): its row of the history, whether recorded or not,
  // with its words per minute, share right and effective words per minute.
  const history::ReadingTestRecord& taken() const { return taken_; }
  const Comparison& comparison() const { return comparison_; }
  Recording recording() const { return recording_; }

  // The window's texts, in the interface language.
  std::string text(MessageId id, const std::vector<MessageArg>& args = {}) const;
  std::string windowTitle() const;
  std::string chooseHint() const;
  std::string noTextsSentence() const;
  std::string scrollHint() const;
  std::string questionsHint() const;
  std::string answeredLine() const;
  struct ResultLines {
    std::string heading, time, wpm, share, effective, effectiveNote;
    std::string againstLast, againstAverage;  // empty when there is nothing to compare with
    std::string firstTest;                    // empty when there is
    std::string recording;
  };
  ResultLines resultLines() const;

 private:
  // The earlier tests of the chosen text's language.
  std::vector<history::ReadingTestRecord> earlierOfLanguage() const;
  std::string dateText(std::int64_t localMs) const;

  App& app_;
  int reader_;
  Library library_;
  std::vector<history::ReadingTestRecord> earlier_;  // the reader's tests when the window opened
  Stage stage_ = Stage::Choosing;
  std::size_t chosen_ = 0;
  bool recordOn_ = false;
  history::WallTime startedAt_;
  double startSeconds_ = 0;  // on the monotonic clock
  std::int64_t readingMs_ = 0;
  std::vector<std::optional<std::size_t>> answers_;
  history::ReadingTestRecord taken_;
  Comparison comparison_;
  Recording recording_ = Recording::Off;
};

}  // namespace sk::reading
