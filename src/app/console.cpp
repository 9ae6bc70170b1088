/*
 * Sends the program's text straight to the standard output and error descriptors through writeAll.
 */
#include "app/console.h"

#include <unistd.h>

#include <string>

#include "runtime/files.h"

namespace sk {

void printOut(std::string_view text) { writeAll(STDOUT_FILENO, text); }

void printError(std::string_view text) { writeAll(STDERR_FILENO, text); }

void printProblem(std::string_view text) {
  // Built into one string so each problem goes out in a single write.
  std::string line = "skimtrak: ";
  line += text;
  line += '\n';
  printError(line);
}

}  // namespace sk
