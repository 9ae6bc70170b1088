#pragma once
// The whole history as CSV, for the Progress window's export and for
// `skimtrak --export-history`: the runs and reading tests in FILE.csv, the
// answers of the runs beside it in FILE-answers.csv; on standard output the
// answers follow the runs as a second section after an empty line.
#include <filesystem>
#include <string>

#include "history/run_history.h"
#include "runtime/files.h"
#include "runtime/messages.h"

namespace sk {

struct HistoryCsv {
  std::string text;     // header, then one line per run or reading test
  std::string answers;  // header, then one line per answer
  long long runs = 0;
  long long readingTests = 0;
  long long answerCount = 0;
  std::string error;  // why the history could not be read; empty when it was
  // The history is damaged: what could be read is there, and this says what is
  // wrong and how much was written; empty when the history is sound.
  std::string damage;

  // Both files as one text: the runs, an empty line, the answers.
  std::string asOneText() const;
};

// The CSV of a store that is open.
HistoryCsv historyCsv(history::HistoryStore& store);
// The CSV of the history in a data folder, read without changing anything (no
// migration, no journal, nothing created): a folder without a history gives the
// headers alone, a damaged file the rows that can be read and the damage named,
// a file of a newer program an error.
HistoryCsv historyCsvOfFolder(const std::filesystem::path& dataDir, MessageLanguage language);

// Where the answers go beside the runs file: "runs.csv" -> "runs-answers.csv",
// "runs" -> "runs-answers.csv".
std::filesystem::path answersCsvFile(const std::filesystem::path& runsFile);

// Writes both files, each atomically; returns the file that could not be
// written and why, or an empty text when both were. A device, a pipe or the
// program's standard output in place of the runs file takes both as one text,
// as standard output does, and nothing is written beside it.
struct CsvWriteFailure {
  std::filesystem::path file;
  std::string reason;
};
std::optional<CsvWriteFailure> writeHistoryCsvFiles(const std::filesystem::path& runsFile, const HistoryCsv& csv,
                                                    FolderSync folderSync, MessageLanguage language,
                                                    NonFileTarget nonFile = NonFileTarget::WriteInto);

}  // namespace sk
