#pragma once
// `skimtrak --export-history FILE`: the CSV of the data folder's history, with
// no display needed. No Qt here.
#include "app/command_line.h"

namespace sk {

// Writes the CSV where the command line says and returns the exit status:
// 0 when it was written, kExportFailedExitStatus with the reason on standard
// error otherwise. The data folder is defaultDataDir when the command line
// names none.
int exportHistoryCommand(const CommandLine& commandLine, const std::string& defaultDataDir);

}  // namespace sk
