#pragma once
// The whole history as CSV, for the Progress window's export and for
// `skimtrak --export-history`.
#include <filesystem>
#include <string>

#include "history/run_history.h"
#include "runtime/messages.h"

namespace sk {

struct HistoryCsv {
  std::string text;  // header and one line per run
  long long runs = 0;
  std::string error;  // why the history could not be read; empty when it was
};

// The CSV of a store that is open.
HistoryCsv historyCsv(history::HistoryStore& store);
// The CSV of the history in a data folder, read without changing anything: a
// folder without a history gives the header alone, a damaged file an error.
HistoryCsv historyCsvOfFolder(const std::filesystem::path& dataDir, MessageLanguage language);

}  // namespace sk
