#pragma once
// A reading-test text as its file holds it, and the reader of that format.
//
// The file is UTF-8 (a byte-order mark allowed), lines ended by CR LF or LF:
//   line 1         the title
//   then           the text in paragraphs: a paragraph is one or more
//                  consecutive non-empty lines, joined with a space; empty
//                  lines separate paragraphs
//   "? question"   the first line beginning with "? " ends the text and
//                  starts a question
//   "- option"     a wrong option of the question above
//   "+ option"     its right option: exactly one per question, at least two
//                  options in all; empty lines between questions are allowed
// No Qt here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages.h"

namespace sk::reading {

struct ReadingQuestion {
  std::string text;
  std::vector<std::string> options;
  std::size_t right = 0;  // the index of the right option
};

struct ReadingText {
  std::string title;
  std::vector<std::string> paragraphs;
  int words = 0;  // in the paragraphs (the title is not counted)
  std::vector<ReadingQuestion> questions;
};

// What makes a file unusable as a reading text.
enum class TextFault {
  None,
  NotUtf8,               // at the line of the first byte that is not UTF-8 (or a NUL byte)
  TooLarge,              // more than kMaxTextBytes: no line
  NoTitle,               // the first line is empty, or a question
  EmptyText,             // no paragraph before the first question
  OptionBeforeQuestion,  // a line beginning with "- " or "+ " in the text
  StrayLine,             // after the first question, a line that is no question, option or empty line
  EmptyQuestion,
  EmptyOption,
  TooFewOptions,    // at the question's line
  NoRightOption,    // at the question's line
  TwoRightOptions,  // at the second right option
  NoQuestions,      // at the last line
};

// The longest file read as a reading text: a text of a few pages is some 5 KB.
inline constexpr std::size_t kMaxTextBytes = 256 * 1024;

struct TextParse {
  ReadingText text;  // complete when fault is None
  TextFault fault = TextFault::None;
  int line = 0;  // the line the fault is on, counted from 1
  bool ok() const { return fault == TextFault::None; }
};

// Reads a whole file's bytes.
TextParse parseReadingText(std::string_view bytes);

// The words of a text: runs of non-blank characters that hold at least one
// letter or digit ("l’école" is one word, a lone dash or « none). Blanks are
// every Unicode space, the no-break ones included. tools/readability counts the
// same way.
int countWords(std::string_view utf8);

// The fault as a sentence that names its line, for the message about the file.
std::string faultSentence(TextFault fault, int line, MessageLanguage language);

}  // namespace sk::reading
