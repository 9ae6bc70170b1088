#pragma once
// What the Progress window shows for the current reader, without Qt: the
// variants with runs (titled as on the Score Summary), each variant's points,
// the reading tests, the exercises and the tests on one timeline, the window's
// texts and numbers in the interface language, the export and the deletion.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "history/progress_data.h"

namespace sk {

struct ProgressVariant {
  history::Variant variant;
  std::string title;  // the Score Summary's block title, with ", X 2" for that option
};

class ProgressModel {
 public:
  // Reads the reader's variants from the history (opening it when needed).
  explicit ProgressModel(App& app);

  int reader() const { return reader_; }
  // False when the history cannot be used (the message was given).
  bool available() const { return available_; }
  const std::vector<ProgressVariant>& variants() const { return variants_; }
  // The points of one variant, oldest first (the latest runs when there are very many).
  history::ChartedRuns points(const history::Variant& variant) const;
  // The reader's reading tests, oldest first (the latest ones when there are very many).
  const std::vector<history::ReadingPoint>& readingTests() const { return readingTests_; }
  // The exercises and the reading tests on one timeline (read when asked for).
  history::Timeline timeline() const;
  // The title of a variant, as in the list.
  std::string variantTitle(const history::Variant& variant) const;

  // A text of the window in the interface language, with its placeholders filled.
  std::string text(MessageId id, const std::vector<MessageArg>& args = {}) const;
  // The same with the reader's number filled in.
  std::string readerText(MessageId id) const;
  // The tooltip of a point: its date as the reader's clock showed it, then its
  // values, and the run's average time to the millisecond when its answers were kept.
  std::string pointTip(const std::string& date, const history::ProgressPoint& point) const;
  std::string readingTip(const std::string& date, const history::ReadingPoint& test) const;
  // A number of an axis or a tooltip in the interface language.
  std::string number(double value, int decimals) const;

  // Writes the whole history (every reader) as CSV, the answers in a second
  // file beside it; returns the message to show.
  std::string exportTo(const std::filesystem::path& file) const;
  // Removes the reader's runs from the history (the score table stays) and
  // reads the variants again; returns the message to show when the runs could
  // not be removed, empty when they were.
  std::string deleteReaderHistory();

 private:
  void readVariants();

  App& app_;
  int reader_;
  bool available_ = false;
  std::vector<std::string> blockTitles_;  // the caption file's entries 3 to 17
  std::vector<ProgressVariant> variants_;
  std::vector<history::ReadingPoint> readingTests_;
};

}  // namespace sk
