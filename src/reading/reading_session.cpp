/*
 * Holds one reading test from choice to result, advancing through Stage by start, done and finish.
 * Each of these calls returns without effect when the session is in the wrong stage. The library
 * and the reader's earlier tests are loaded once, in the constructor, and every list, suggestion
 * and comparison works from that snapshot. The time is measured on the monotonic clock between
 * start and done. finish builds the record, compares it with the earlier tests of the same
 * language and records it only when recording was on at start. The text methods build the window's
 * strings from message ids in the program's message language.
 */
#include "reading/reading_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sk::reading {
namespace {

// std::lround rounds halves away from zero: 12.5 gives "13".
std::string whole(double value) { return std::to_string(std::lround(value)); }

// A change as the reader reads it: +12, −5 (a minus sign), 0.
std::string signedWhole(double value) {
  const long rounded = std::lround(value);
  if (rounded > 0) return "+" + std::to_string(rounded);
  // -4.6 rounds to -5 and reads "−5"; -0.4 rounds to 0 and reads "0", with no sign.
  if (rounded < 0) return "\u2212" + std::to_string(-rounded);
  return "0";
}

// 7 gives "07"; 12 stays "12".
std::string twoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// earlier_ is read with reader_, which works because reader_ is declared before it and so is set
// first.
ReadingSession::ReadingSession(App& app)
    : app_(app),
      reader_(static_cast<int>(app.settings.Reader)),
      library_(loadLibrary(app)),
      earlier_(app.history.readingTests(reader_)) {}

std::string ReadingSession::problems() const {
  std::string all;
  // The messages are separated by a blank line.
  for (const std::string& problem : library_.problems) all += (all.empty() ? "" : "\n\n") + problem;
  return all;
}

std::string ReadingSession::dateText(std::int64_t localMs) const {
  using namespace std::chrono;
  // Local milliseconds are taken as a time point and floored to whole days, which gives the local
  // calendar date; floor also rounds times before the epoch down.
  const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(localMs)))};
  const std::string year = std::to_string(static_cast<int>(day.year()));
  const std::string month = twoDigits(static_cast<unsigned>(day.month()));
  const std::string dayOfMonth = twoDigits(static_cast<unsigned>(day.day()));
  // Day first in French, as the Progress window writes dates.
  if (app_.rt.messageLanguage() == MessageLanguage::French) return dayOfMonth + "/" + month + "/" + year;
  return year + "-" + month + "-" + dayOfMonth;
}

std::vector<std::string> ReadingSession::choiceLines() const {
  std::vector<std::string> lines;
  for (const LibraryText& t : library_.texts) {
    std::optional<std::int64_t> lastRead;
    for (const history::ReadingTestRecord& test : earlier_)
      if (test.textId == t.id) lastRead = test.started.localMs();  // oldest first: the last one stays
    const std::string when =
        lastRead ? text(MessageId::ReadingReadOn, {{"date", dateText(*lastRead)}}) : text(MessageId::ReadingNotReadYet);
    lines.push_back(text(MessageId::ReadingTextItem,
                         {{"title", t.text.title}, {"words", std::to_string(t.text.words)}, {"when", when}}));
  }
  return lines;
}

std::optional<std::size_t> ReadingSession::suggested() const {
  std::optional<std::size_t> longestAgo;
  std::int64_t longestAgoMs = 0;
  for (std::size_t i = 0; i < library_.texts.size(); ++i) {
    std::optional<std::int64_t> lastRead;
    for (const history::ReadingTestRecord& test : earlier_)
      if (test.textId == library_.texts[i].id) lastRead = test.started.utcMs;  // oldest first: the last one stays
    // An unread text wins at once, so the first unread text in file-name order is suggested.
    if (!lastRead) return i;
    // The strict comparison keeps the earlier text in file-name order when two were last read at
    // the same moment.
    if (!longestAgo || *lastRead < longestAgoMs) {
      longestAgo = i;
      longestAgoMs = *lastRead;
    }
  }
  return longestAgo;
}

void ReadingSession::start(std::size_t choice) {
  if (stage_ != Stage::Choosing || choice >= library_.texts.size()) return;
  chosen_ = choice;
  // The test is taken as the settings are now, whatever Setup says by its end.
  recordOn_ = app_.settings.RecordScores == 2;
  startedAt_ = app_.history.wallClock();
  startSeconds_ = app_.rt.clock().monotonicSeconds();
  // One empty answer per question; answer() can later overwrite any of them.
  answers_.assign(text().questions.size(), std::nullopt);
  stage_ = Stage::Reading;
}

const ReadingText& ReadingSession::text() const { return library_.texts.at(chosen_).text; }

void ReadingSession::done() {
  if (stage_ != Stage::Reading) return;
  const double seconds = app_.rt.clock().monotonicSeconds() - startSeconds_;
  // A negative span is clamped to zero; 12.3456 s becomes 12346 ms.
  readingMs_ = std::max<std::int64_t>(0, std::llround(seconds * 1000));
  stage_ = Stage::Questions;
}

void ReadingSession::answer(std::size_t question, std::size_t option) {
  if (stage_ != Stage::Questions || question >= answers_.size()) return;
  // An option index out of range is ignored and leaves the earlier answer in place.
  if (option >= text().questions[question].options.size()) return;
  answers_[question] = option;
}

std::size_t ReadingSession::answeredCount() const {
  return static_cast<std::size_t>(
      std::count_if(answers_.begin(), answers_.end(), [](const auto& a) { return a.has_value(); }));
}

bool ReadingSession::canFinish() const { return stage_ == Stage::Questions && answeredCount() == answers_.size(); }

int ReadingSession::correctCount() const {
  int correct = 0;
  for (std::size_t q = 0; q < answers_.size(); ++q)
    if (answers_[q] == text().questions[q].right) ++correct;
  return correct;
}

std::vector<history::ReadingTestRecord> ReadingSession::earlierOfLanguage() const {
  std::vector<history::ReadingTestRecord> same;
  // Rates differ between languages: a test compares with those of its own.
  for (const history::ReadingTestRecord& test : earlier_)
    if (test.language == library_.language) same.push_back(test);
  return same;
}

void ReadingSession::finish() {
  if (!canFinish()) return;
  const ReadingText& t = text();
  // taken_ is cleared first so no field from a former finish survives.
  taken_ = {};
  taken_.started = startedAt_;
  taken_.reader = reader_;
  taken_.language = library_.language;
  taken_.textId = library_.texts[chosen_].id;
  taken_.title = t.title;
  taken_.words = t.words;
  taken_.readingMs = readingMs_;
  taken_.questions = static_cast<int>(t.questions.size());
  taken_.correct = correctCount();
  // The comparison uses earlier_, the snapshot from the window's opening, so it never includes
  // this test.
  comparison_ = compareWithEarlier(taken_, earlierOfLanguage());
  stage_ = Stage::Result;
  recording_ = Recording::Off;
  // A failed write still shows the result; only recording_ tells that it failed.
  if (recordOn_) recording_ = app_.history.recordReadingTest(taken_) ? Recording::Recorded : Recording::Failed;
}

// chosen_ and recordOn_ are not cleared; start() sets them again before they are used.
void ReadingSession::abandon() {
  stage_ = Stage::Choosing;
  answers_.clear();
  readingMs_ = 0;
}

std::string ReadingSession::text(MessageId id, const std::vector<MessageArg>& args) const {
  return app_.rt.messageText(id, args);
}

std::string ReadingSession::windowTitle() const {
  return text(MessageId::ReadingTestTitle, {{"reader", std::to_string(reader_)}});
}

std::string ReadingSession::chooseHint() const {
  const auto quoted = [this](MessageId caption) { return text(MessageId::QuotedName, {{"name", text(caption)}}); };
  return text(MessageId::ReadingChooseHint,
              {{"start", quoted(MessageId::ReadingStart)}, {"done", quoted(MessageId::ReadingDone)}});
}

std::string ReadingSession::noTextsSentence() const {
  return text(MessageId::ReadingNoTexts,
              {{"folder", app_.rt.data().root().string()}, {"pattern", textFilePattern(library_.language)}});
}

std::string ReadingSession::scrollHint() const {
  return text(MessageId::ReadingScrollHint,
              {{"done", text(MessageId::QuotedName, {{"name", text(MessageId::ReadingDone)}})}});
}

std::string ReadingSession::questionsHint() const {
  // The hint names at least option 2, whatever the questions hold.
  std::size_t most = 2;
  for (const ReadingQuestion& q : text().questions) most = std::max(most, q.options.size());
  // The digit keys reach nine options.
  return text(MessageId::ReadingQuestionsHint, {{"last", std::to_string(std::min<std::size_t>(most, 9))}});
}

std::string ReadingSession::answeredLine() const {
  return text(MessageId::ReadingAnswered,
              {{"answered", std::to_string(answeredCount())}, {"questions", std::to_string(answers_.size())}});
}

ReadingSession::ResultLines ReadingSession::resultLines() const {
  ResultLines lines;
  const ReadingText& t = text();
  lines.heading = text(MessageId::ReadingResultHeading, {{"title", t.title}});
  // Seconds are rounded before they are split: 59.5 s becomes 60 and reads as 1 minute 0 seconds.
  const long long seconds = std::llround(static_cast<double>(readingMs_) / 1000.0);
  const std::string time =
      seconds < 60 ? text(MessageId::ReadingSeconds, {{"seconds", std::to_string(seconds)}})
                   : text(MessageId::ReadingMinutesSeconds,
                          {{"minutes", std::to_string(seconds / 60)}, {"seconds", std::to_string(seconds % 60)}});
  lines.time = text(MessageId::ReadingTimeLine, {{"time", time}, {"words", std::to_string(t.words)}});
  lines.wpm = text(MessageId::ReadingWpmLine, {{"wpm", whole(taken_.wpm())}});
  lines.share = text(MessageId::ReadingShareLine, {{"correct", std::to_string(correctCount())},
                                                   {"questions", std::to_string(t.questions.size())},
                                                   {"percent", whole(taken_.shareCorrect() * 100)}});
  lines.effective = text(MessageId::ReadingEffectiveLine, {{"effective", whole(taken_.effectiveWpm())}});
  lines.effectiveNote = text(MessageId::ReadingEffectiveNote);

  const std::string inLanguage =
      text(library_.language == 1 ? MessageId::ReadingInEnglish : MessageId::ReadingInFrench);
  if (const auto& last = comparison_.againstLast)
    lines.againstLast = text(
        MessageId::ReadingAgainstLast,
        {{"language", inLanguage}, {"wpm", signedWhole(last->wpm)}, {"effective", signedWhole(last->effectiveWpm)}});
  if (const auto& average = comparison_.againstAverage)
    lines.againstAverage = text(MessageId::ReadingAgainstAverage, {{"count", std::to_string(comparison_.earlierTests)},
                                                                   {"language", inLanguage},
                                                                   {"wpm", signedWhole(average->wpm)},
                                                                   {"effective", signedWhole(average->effectiveWpm)}});
  // earlierTests counts only the tests of this language, so a reader with tests in the other
  // language still gets the first-test line.
  if (comparison_.earlierTests == 0) lines.firstTest = text(MessageId::ReadingFirstTest, {{"language", inLanguage}});

  const auto quotedUi = [this](UiEntry entry) { return text(MessageId::QuotedName, {{"name", app_.ui(entry)}}); };
  // Off is also the value when recording was off at start, since finish sets Off before trying to
  // record.
  switch (recording_) {
    case Recording::Recorded:
      lines.recording = text(MessageId::ReadingRecorded, {{"reader", std::to_string(reader_)}});
      break;
    case Recording::Off:
      lines.recording = text(MessageId::ReadingNotRecordedOff,
                             {{"score", quotedUi(UiEntry::ScoreLine)}, {"setup", quotedUi(UiEntry::Setup)}});
      break;
    case Recording::Failed:
      lines.recording = text(MessageId::ReadingNotRecordedFailed, {{"file", app_.history.file().string()}});
      break;
  }
  return lines;
}

}  // namespace sk::reading
