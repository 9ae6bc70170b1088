#include "core/history_export.h"

#include "core/run_log.h"
#include "history/history_csv.h"
#include "runtime/data_folder.h"

namespace sk {

HistoryCsv historyCsv(history::HistoryStore& store) {
  HistoryCsv csv;
  csv.runs = history::writeHistoryCsv(store, csv.text);
  return csv;
}

HistoryCsv historyCsvOfFolder(const std::filesystem::path& dataDir, MessageLanguage language) {
  const std::optional<std::filesystem::path> file = DataFolder(dataDir).find(history::kHistoryFileName);
  if (!file) return {std::string(history::kCsvHeader) + "\r\n", 0, {}};
  try {
    history::HistoryStore store(*file, history::OnDamage::Fail);
    return historyCsv(store);
  } catch (const history::HistoryError& e) {
    HistoryCsv failed;
    failed.error = file->string() + ": " + historyFailureReason(e, language);
    return failed;
  }
}

}  // namespace sk
