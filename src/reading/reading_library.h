#pragma once
// The reading texts of the data folder: reading-en-*.txt for English material,
// reading-fr-*.txt for French (the names in any letter case), in the order of
// their file names. A file that cannot be used is named in a message of its
// own and left out; the others stay usable.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "reading/reading_text.h"
#include "runtime/files.h"

namespace sk::reading {

// The language of the texts offered for the ExerciseLanguage setting: 1
// English, anything else French, as for the other material.
int textLanguage(double exerciseLanguage);
// "reading-en-" or "reading-fr-", and the pattern of the file names ("reading-en-*.txt").
std::string textFilePrefix(int language);
std::string textFilePattern(int language);

// One file read: its text, the fault of its format, or what kept it from being read.
struct TextFileRead {
  TextParse parse;
  FileProblem problem;
  bool ok() const { return problem.ok() && parse.ok(); }
};
TextFileRead readTextFile(const std::filesystem::path& path);

struct LibraryText {
  std::string id;  // the file name in lower case
  ReadingText text;
};

struct Library {
  int language = 1;
  std::vector<LibraryText> texts;     // the usable texts, in file-name order
  std::vector<std::string> problems;  // a message for each file that cannot be used
};

// The texts of the material language the settings choose, with the messages
// in the language of the program's messages.
Library loadLibrary(const App& app);

}  // namespace sk::reading
