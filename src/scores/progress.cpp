/*
 * Gathers, from the app's history store, what the Progress window shows for one reader, in the
 * interface language. The constructor reads the Score Summary's block titles before the variants,
 * because variantTitle uses them to name each variant. Each store call catches HistoryError and
 * gives an empty result instead, and a missing store marks the model unavailable. exportTo and
 * deleteReaderHistory return the message to show, and a deletion is followed by reading the
 * variants again.
 */
#include "scores/progress.h"

#include <algorithm>

#include "core/history_export.h"
#include "core/score_rows.h"
#include "history/history_csv.h"
#include "runtime/classic.h"
#include "runtime/files.h"
#include "scores/score_summary.h"

namespace sk {
namespace {

// Fields come back starting at entry 1, so entry 3 sits at index 2, which is kFirstBlockTitle - 1.
constexpr std::size_t kFirstBlockTitle = 3;  // entries 1 and 2 are the window's title and "print"

}  // namespace

ProgressModel::ProgressModel(App& app) : app_(app), reader_(static_cast<int>(app.settings.Reader)) {
  // The Score Summary's titles, in the interface language; the English names of
  // the CSV stand in when the caption file cannot be read.
  TextRead captions = app_.readDataFields(scoreCaptionFile(app_.settings.Language), ScoreSummary::kSummaryLines);
  // There must be a title for every block, counted from index 2: with 15 blocks that is at least
  // 17 fields. Otherwise blockTitles_ stays empty and variantTitle falls back to the history's own
  // names.
  if (captions.ok() && captions.items.size() >= kFirstBlockTitle - 1 + kSummaryBlockRows.size())
    blockTitles_.assign(captions.items.begin() + (kFirstBlockTitle - 1), captions.items.end());
  // Runs after blockTitles_ is filled, since each variant's title is built here.
  readVariants();
}

void ProgressModel::readVariants() {
  // Cleared first, so a missing store or a failed read leaves empty lists, not the previous
  // reader's.
  variants_.clear();
  readingTests_.clear();
  history::HistoryStore* store = app_.history.store();
  available_ = store != nullptr;
  if (!store) return;
  try {
    for (const history::Variant& v : store->variants(reader_)) variants_.push_back({v, variantTitle(v)});
    readingTests_ = history::readingPoints(*store, reader_);
  } catch (const history::HistoryError&) {
    // The history was readable when opened; a file taken away meanwhile shows as empty.
    variants_.clear();
    // Both lists are cleared, because the variant loop may have stopped partway.
    readingTests_.clear();
  }
  // In the order of the Score Summary's blocks.
  auto blockOf = [](const ProgressVariant& p) {
    // A scoreRow outside the block list gets the list's size, which sorts it after every known
    // block; stable_sort keeps the store's order within one block.
    return std::find(kSummaryBlockRows.begin(), kSummaryBlockRows.end(), p.variant.scoreRow) -
           kSummaryBlockRows.begin();
  };
  std::stable_sort(variants_.begin(), variants_.end(),
                   [&](const ProgressVariant& a, const ProgressVariant& b) { return blockOf(a) < blockOf(b); });
}

std::string ProgressModel::variantTitle(const history::Variant& variant) const {
  const auto block = std::find(kSummaryBlockRows.begin(), kSummaryBlockRows.end(), variant.scoreRow);
  std::string title;
  if (block != kSummaryBlockRows.end() && !blockTitles_.empty()) {
    // Safe to index because a non-empty blockTitles_ holds at least one title per block, as the
    // constructor checks.
    title = blockTitles_[static_cast<std::size_t>(block - kSummaryBlockRows.begin())];
  } else {
    const history::VariantName name = history::variantName(variant.scoreRow);
    title = std::string(name.exercise) + ", " + std::string(name.variant);
  }
  // "X 2" is the Score Summary's own mark, the same in both languages.
  if (variant.x2 == 2) title += ", X 2";
  return title;
}

history::ChartedRuns ProgressModel::points(const history::Variant& variant) const {
  history::HistoryStore* store = app_.history.store();
  if (!store) return {};
  try {
    return history::chartedRuns(*store, reader_, variant);
  } catch (const history::HistoryError&) {
    return {};
  }
}

history::Timeline ProgressModel::timeline() const {
  history::HistoryStore* store = app_.history.store();
  if (!store) return {};
  try {
    return history::timeline(*store, reader_);
  } catch (const history::HistoryError&) {
    return {};
  }
}

std::string ProgressModel::text(MessageId id, const std::vector<MessageArg>& args) const {
  return app_.rt.messageText(id, args);
}

std::string ProgressModel::readerText(MessageId id) const {
  return app_.rt.messageText(id, {{"reader", std::to_string(reader_)}});
}

std::string ProgressModel::pointTip(const std::string& date, const history::ProgressPoint& point) const {
  const MessageLanguage language = app_.rt.messageLanguage();
  // The percentage is passed as a fraction: a sharePercent of 87.5 becomes 0.875.
  std::string tip =
      app_.rt.messageText(MessageId::ProgressPointTip, {{"date", date},
                                                        {"share", localPercent(point.sharePercent / 100, language)},
                                                        {"time", number(point.averageTime, 3)}});
  // Stays nullopt when there is no store or the lookup throws, and then the tip has no millisecond
  // line.
  std::optional<double> ms;
  if (history::HistoryStore* store = app_.history.store()) {
    try {
      ms = store->averageResponseMs(point.runId);
    } catch (const history::HistoryError&) {
      // The tooltip goes without it.
    }
  }
  if (ms) {
    tip += '\n';
    tip += app_.rt.messageText(MessageId::ProgressPointTipMs, {{"ms", number(*ms, 0)}});
  }
  return tip;
}

std::string ProgressModel::readingTip(const std::string& date, const history::ReadingPoint& test) const {
  return app_.rt.messageText(MessageId::ProgressReadingTip,
                             {{"date", date},
                              {"title", test.title},
                              {"wpm", number(test.wpm, 0)},
                              {"share", localPercent(test.sharePercent / 100, app_.rt.messageLanguage())},
                              {"effective", number(test.effectiveWpm, 0)}});
}

std::string ProgressModel::number(double value, int decimals) const {
  return localNumber(value, decimals, app_.rt.messageLanguage());
}

std::string ProgressModel::exportTo(const std::filesystem::path& file) const {
  const MessageLanguage language = app_.rt.messageLanguage();
  HistoryCsv csv;
  if (history::HistoryStore* store = app_.history.store()) {
    try {
      // With a store, the CSV is built from it; a failure leaves only the reason in csv.error.
      csv = historyCsv(*store);
    } catch (const history::HistoryError& e) {
      csv.error = historyFailureReason(e, language);
    }
  } else {
    // A history that could not be opened for writing may still be read.
    csv = historyCsvOfFolder(app_.rt.data().root(), language);
  }
  // Either failure, building or writing, is shown with a file and a reason. A write failure names
  // the file that failed, which can be the answers file.
  if (!csv.error.empty())
    return app_.rt.messageText(MessageId::HistoryExportFailed, {{"file", file.string()}, {"reason", csv.error}});
  if (const auto failure = writeHistoryCsvFiles(file, csv, FolderSync::Now, language))
    return app_.rt.messageText(MessageId::HistoryExportFailed,
                               {{"file", failure->file.string()}, {"reason", failure->reason}});
  return app_.rt.messageText(MessageId::HistoryExported,
                             {{"file", file.string()}, {"answers", answersCsvFile(file).string()}});
}

// With no store, nothing is deleted and the result is still empty, so no message is shown.
std::string ProgressModel::deleteReaderHistory() {
  std::string problem;
  if (history::HistoryStore* store = app_.history.store()) {
    try {
      store->deleteReader(reader_);
    } catch (const history::HistoryError& e) {
      // What could not be deleted stays and shows again.
      problem = app_.rt.messageText(MessageId::HistoryNotDeleted,
                                    {{"reader", std::to_string(reader_)},
                                     {"file", app_.history.file().string()},
                                     {"reason", historyFailureReason(e, app_.rt.messageLanguage())}});
    }
  }
  // The variants are read again even after a failure, so the list shows whatever runs remain.
  readVariants();
  return problem;
}

}  // namespace sk
