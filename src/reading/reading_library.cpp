#include "reading/reading_library.h"

#include "runtime/text.h"

namespace sk::reading {
namespace {

constexpr const char* kSuffix = ".txt";

}  // namespace

// Only exactly 1 chooses English; 0, 2 or 1.5 all give French.
int textLanguage(double exerciseLanguage) { return exerciseLanguage == 1 ? 1 : 2; }

std::string textFilePrefix(int language) { return language == 1 ? "reading-en-" : "reading-fr-"; }

std::string textFilePattern(int language) { return textFilePrefix(language) + "*" + kSuffix; }

TextFileRead readTextFile(const std::filesystem::path& path) {
  TextFileRead read;
  ReadableFile file(path);
  std::string bytes;
  // One byte more than a text may have tells that it has too many.
  std::vector<char> chunk(16 * 1024);
  // The loop stops as soon as more than kMaxTextBytes bytes are held, so at most one chunk past
  // the limit is read and the parse then reports the file as too large.
  long got = 0;
  while (file.ok() && bytes.size() <= kMaxTextBytes && (got = file.read(chunk.data(), chunk.size())) > 0)
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  read.problem = file.problem();
  // The parse runs only on a file read without trouble; otherwise it keeps its default and the
  // problem alone is reported.
  if (read.problem.ok()) read.parse = parseReadingText(bytes);
  return read;
}

Library loadLibrary(const App& app) {
  Library library;
  library.language = textLanguage(app.settings.ExerciseLanguage);
  const MessageLanguage language = app.rt.messageLanguage();
  for (const std::filesystem::path& path : app.rt.data().findAll(textFilePrefix(library.language), kSuffix)) {
    const std::string name = path.filename().string();
    TextFileRead read = readTextFile(path);
    if (!read.problem.ok()) {
      // Each bad file adds its own message and is skipped, so the files after it are still loaded.
      library.problems.push_back(app.unreadableFileMessage(MessageId::ReadingTextUnreadable, name, read.problem));
    } else if (!read.parse.ok()) {
      library.problems.push_back(app.rt.messageText(
          MessageId::ReadingTextUnusable, {{"name", name},
                                           {"folder", app.rt.data().root().string()},
                                           {"fault", faultSentence(read.parse.fault, read.parse.line, language)}}));
    } else {
      // The id is the lower-cased file name, so a renamed letter case still matches the text's
      // earlier tests in the history.
      library.texts.push_back({asciiLower(name), std::move(read.parse.text)});
    }
  }
  return library;
}

}  // namespace sk::reading
