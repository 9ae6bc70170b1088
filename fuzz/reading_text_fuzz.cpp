// The reader of reading-test texts on any file: a text it takes is whole (a
// title, paragraphs with words, questions of two options or more with exactly
// one right, all UTF-8) and counts its words as the word counter does; a file
// it refuses names a line of the file (but for one too large) and a fault told
// in both languages.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "reading/reading_library.h"
#include "runtime/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sk;
  using namespace sk::reading;
  const auto path = fuzz::writeScratch("reading-en-01.txt", data, size);
  const TextFileRead read = readTextFile(path);
  fuzz::require(read.problem.ok(), "a regular file can be read");
  const TextParse& parse = read.parse;
  if (!parse.ok()) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const long lines = static_cast<long>(splitLines(bytes).size());
    if (parse.fault == TextFault::TooLarge) {
      fuzz::require(size > kMaxTextBytes, "only a file too large is refused without a line");
    } else {
      fuzz::require(parse.line >= 1 && parse.line <= std::max(lines, 1L), "the fault is on a line of the file");
    }
    for (const MessageLanguage language : {MessageLanguage::English, MessageLanguage::French})
      fuzz::require(!faultSentence(parse.fault, parse.line, language).empty(), "every fault is told");
    return 0;
  }
  const ReadingText& text = parse.text;
  fuzz::require(!text.title.empty() && isValidUtf8(text.title), "a title");
  fuzz::require(!text.paragraphs.empty(), "a text");
  int words = 0;
  for (const std::string& paragraph : text.paragraphs) {
    fuzz::require(!paragraph.empty() && isValidUtf8(paragraph), "paragraphs are UTF-8 text");
    fuzz::require(paragraph.find_first_of("\r\n") == std::string::npos, "a paragraph is one line");
    words += countWords(paragraph);
  }
  fuzz::require(words == text.words, "the words of the paragraphs");
  fuzz::require(!text.questions.empty(), "questions");
  for (const ReadingQuestion& q : text.questions) {
    fuzz::require(!q.text.empty() && isValidUtf8(q.text), "a question has text");
    fuzz::require(q.options.size() >= 2, "two options or more");
    fuzz::require(q.right < q.options.size(), "the right option is one of them");
    for (const std::string& option : q.options)
      fuzz::require(!option.empty() && isValidUtf8(option), "options have text");
  }
  return 0;
}
