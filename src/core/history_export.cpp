/*
 * Turns the history store into CSV text and writes that text out. historyCsv copies the row counts
 * that writeHistoryCsv reports. historyCsvOfFolder opens a data folder's store read-only: it gives
 * the headers alone when there is no history file, and an error text with no rows when the store
 * cannot be opened. writeHistoryCsvFiles then puts the runs and the answers in two files, or both
 * sections in one text when the target is a stream.
 */
#include "core/history_export.h"

#include <algorithm>
#include <cctype>

#include "core/run_log.h"
#include "history/history_csv.h"
#include "runtime/data_folder.h"

namespace sk {

// Joins the two sections with a CRLF, the same line ending the headers get in historyCsvOfFolder.
std::string HistoryCsv::asOneText() const { return text + "\r\n" + answers; }

HistoryCsv historyCsv(history::HistoryStore& store) {
  HistoryCsv csv;
  const history::CsvCounts counts = history::writeHistoryCsv(store, csv.text, csv.answers);
  csv.runs = counts.runs;
  csv.readingTests = counts.readingTests;
  csv.answerCount = counts.answers;
  return csv;
}

HistoryCsv historyCsvOfFolder(const std::filesystem::path& dataDir, MessageLanguage language) {
  const std::optional<std::filesystem::path> file = DataFolder(dataDir).find(history::kHistoryFileName);
  if (!file) {
    HistoryCsv empty;
    empty.text = std::string(history::kCsvHeader) + "\r\n";
    empty.answers = std::string(history::kAnswersCsvHeader) + "\r\n";
    return empty;
  }
  try {
    history::HistoryStore store(*file, history::Access::ReadOnly);
    HistoryCsv csv = historyCsv(store);
    // A damaged store still yields the rows that could be read; the message carries the three
    // counts so the user sees how much was exported.
    if (!store.damage().empty())
      csv.damage = fillMessage(MessageId::HistoryExportDamaged, language,
                               {{"file", file->string()},
                                {"detail", store.damage()},
                                {"runs", std::to_string(csv.runs)},
                                {"tests", std::to_string(csv.readingTests)},
                                {"answers", std::to_string(csv.answerCount)}});
    return csv;
  } catch (const history::HistoryError& e) {
    HistoryCsv failed;
    failed.error = file->string() + ": " + historyFailureReason(e, language);
    return failed;
  }
}

// Only an extension of .csv in any letter case is replaced. For example, "Runs.CSV" gives
// "Runs-answers.CSV", while "data.txt" gives "data.txt-answers.csv" because the whole name is
// kept.
std::filesystem::path answersCsvFile(const std::filesystem::path& runsFile) {
  std::string name = runsFile.filename().string();
  std::string extension = runsFile.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The extension as the user wrote it stays ("Runs.CSV" -> "Runs-answers.CSV").
  if (extension == ".csv")
    return runsFile.parent_path() / (runsFile.stem().string() + "-answers" + runsFile.extension().string());
  return runsFile.parent_path() / (name + "-answers.csv");
}

std::optional<CsvWriteFailure> writeHistoryCsvFiles(const std::filesystem::path& runsFile, const HistoryCsv& csv,
                                                    FolderSync folderSync, MessageLanguage language,
                                                    NonFileTarget nonFile) {
  // A stream target takes both sections as one text, and nothing is written beside it.
  if (isStreamTarget(runsFile)) {
    const std::string error = writeFileAtomically(runsFile, csv.asOneText(), folderSync, language, nonFile);
    if (!error.empty()) return CsvWriteFailure{runsFile, error};
    return std::nullopt;
  }
  const std::filesystem::path answersFile = answersCsvFile(runsFile);
  // Runs first, then answers, and the first failure ends the loop. A runs file that fails means no
  // answers file is written; an answers file that fails leaves the runs file already written.
  for (const auto& [file, text] : {std::pair{runsFile, &csv.text}, std::pair{answersFile, &csv.answers}}) {
    const std::string error = writeFileAtomically(file, *text, folderSync, language, nonFile);
    if (!error.empty()) return CsvWriteFailure{file, error};
  }
  return std::nullopt;
}

}  // namespace sk
