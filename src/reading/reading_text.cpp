#include "reading/reading_text.h"

#include <algorithm>

#include "runtime/text.h"

namespace sk::reading {
namespace {

// The blanks that separate words: every Unicode white space character (those
// Python's str.split() splits at, so that tools/readability agrees).
bool isBlank(char32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return true;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Letters and digits. ASCII and Latin-1 exactly; beyond them, the blocks of
// punctuation, symbols, marks and emoji are not, every other character (the
// letters of the world's scripts) is.
bool isLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c <= 0xFF) {
    // ª ² ³ µ ¹ º ¼ ½ ¾ and the accented letters, without × and ÷.
    return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA || (c >= 0xBC && c <= 0xBE) ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  }
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kNotLetters[] = {
      {0x0300, 0x036F},    // combining accents
      {0x2000, 0x206F},    // general punctuation: dashes, quotes, ellipsis, bullets
      {0x20A0, 0x20FF},    // currency signs, combining marks for symbols
      {0x2190, 0x245F},    // arrows, mathematical and technical signs
      {0x2500, 0x2BFF},    // box drawing, shapes, symbols, dingbats
      {0x2E00, 0x2E7F},    // supplemental punctuation
      {0x3000, 0x303F},    // CJK punctuation
      {0xD800, 0xF8FF},    // surrogates, private use
      {0xFE00, 0xFE0F},    // variation selectors
      {0xFE30, 0xFE6F},    // compatibility and small punctuation forms
      {0xFEFF, 0xFEFF},    // zero-width no-break space
      {0xFF00, 0xFF0F},    // full-width punctuation
      {0xFF1A, 0xFF20},    //
      {0xFF3B, 0xFF40},    //
      {0xFF5B, 0xFF65},    //
      {0xFFF0, 0xFFFF},    // specials
      {0x1F000, 0x1FAFF},  // emoji and pictographs
      {0xE0000, 0xE007F},  // tags
  };
  return std::none_of(std::begin(kNotLetters), std::end(kNotLetters),
                      [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The line (from 1) that holds the byte at offset.
int lineAt(std::string_view bytes, std::size_t offset) {
  int line = 0;
  std::size_t pos = 0;
  std::string_view text;
  while (nextLine(bytes, pos, text)) {
    ++line;
    if (offset < pos) break;
  }
  return std::max(line, 1);
}

enum class LineKind { Empty, Question, WrongOption, RightOption, Other };

// What a line is, and its text after the mark ("? ", "- ", "+ ") without blanks around it.
LineKind kindOf(std::string_view line, std::string& rest) {
  rest = trimBlanks(line);
  if (rest.empty()) return LineKind::Empty;
  const auto marked = [&](char mark) {
    return !line.empty() && line[0] == mark && (line.size() == 1 || line[1] == ' ');
  };
  for (const auto& [mark, kind] : {std::pair{'?', LineKind::Question}, std::pair{'-', LineKind::WrongOption},
                                   std::pair{'+', LineKind::RightOption}}) {
    if (marked(mark)) {
      rest = trimBlanks(line.substr(1));
      return kind;
    }
  }
  return LineKind::Other;
}

// Reads the lines one by one; the first fault ends the reading.
class Parser {
 public:
  explicit Parser(TextParse& out) : out_(out) {}

  // False once a fault is found.
  bool line(int number, std::string_view text) {
    lastLine_ = number;
    std::string rest;
    const LineKind kind = kindOf(text, rest);
    if (number == 1) {
      if (kind == LineKind::Empty || kind == LineKind::Question) return fail(TextFault::NoTitle, number);
      out_.text.title = trimBlanks(text);
      return true;
    }
    return inQuestions_ ? questionLine(number, kind, std::move(rest)) : textLine(number, kind, rest);
  }

  void end() {
    if (lastLine_ == 0) {
      fail(TextFault::NoTitle, 1);
    } else if (!inQuestions_) {
      flushParagraph();
      fail(out_.text.paragraphs.empty() ? TextFault::EmptyText : TextFault::NoQuestions, lastLine_);
    } else if (closeQuestion()) {
      for (const std::string& paragraph : out_.text.paragraphs) out_.text.words += countWords(paragraph);
    }
  }

 private:
  bool textLine(int number, LineKind kind, const std::string& rest) {
    switch (kind) {
      case LineKind::Empty:
        flushParagraph();
        return true;
      case LineKind::WrongOption:
      case LineKind::RightOption:
        return fail(TextFault::OptionBeforeQuestion, number);
      case LineKind::Question:
        flushParagraph();
        if (out_.text.paragraphs.empty()) return fail(TextFault::EmptyText, number);
        inQuestions_ = true;
        return openQuestion(number, rest);
      case LineKind::Other:
        if (!paragraph_.empty()) paragraph_ += ' ';
        paragraph_ += rest;
        return true;
    }
    return true;
  }

  bool questionLine(int number, LineKind kind, std::string rest) {
    switch (kind) {
      case LineKind::Empty:
        return true;
      case LineKind::Question:
        return closeQuestion() && openQuestion(number, rest);
      case LineKind::WrongOption:
      case LineKind::RightOption: {
        if (rest.empty()) return fail(TextFault::EmptyOption, number);
        ReadingQuestion& q = out_.text.questions.back();
        if (kind == LineKind::RightOption) {
          if (hasRight_) return fail(TextFault::TwoRightOptions, number);
          hasRight_ = true;
          q.right = q.options.size();
        }
        q.options.push_back(std::move(rest));
        return true;
      }
      case LineKind::Other:
        return fail(TextFault::StrayLine, number);
    }
    return true;
  }

  bool openQuestion(int number, const std::string& text) {
    if (text.empty()) return fail(TextFault::EmptyQuestion, number);
    out_.text.questions.push_back({text, {}, 0});
    questionLine_ = number;
    hasRight_ = false;
    return true;
  }

  bool closeQuestion() {
    const ReadingQuestion& q = out_.text.questions.back();
    if (q.options.size() < 2) return fail(TextFault::TooFewOptions, questionLine_);
    if (!hasRight_) return fail(TextFault::NoRightOption, questionLine_);
    return true;
  }

  void flushParagraph() {
    if (!paragraph_.empty()) out_.text.paragraphs.push_back(std::move(paragraph_));
    paragraph_.clear();
  }

  bool fail(TextFault fault, int number) {
    out_.fault = fault;
    out_.line = number;
    out_.text = {};
    return false;
  }

  TextParse& out_;
  bool inQuestions_ = false;
  std::string paragraph_;
  int questionLine_ = 0;
  bool hasRight_ = false;
  int lastLine_ = 0;
};

}  // namespace

TextParse parseReadingText(std::string_view bytes) {
  TextParse out;
  if (bytes.size() > kMaxTextBytes) {
    out.fault = TextFault::TooLarge;
    return out;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // A NUL byte is no more text than a byte that is not UTF-8.
  const std::size_t bad = std::min(firstInvalidUtf8(bytes), bytes.find('\0'));
  if (bad != std::string_view::npos) {
    out.fault = TextFault::NotUtf8;
    out.line = lineAt(bytes, bad);
    return out;
  }
  Parser parser(out);
  std::size_t pos = 0;
  std::string_view line;
  for (int number = 1; nextLine(bytes, pos, line); ++number)
    if (!parser.line(number, line)) return out;
  parser.end();
  return out;
}

int countWords(std::string_view utf8) {
  int words = 0;
  bool hasLetter = false;  // the word under way holds a letter or digit
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    // A byte that is not UTF-8 counts as a sign, neither blank nor letter.
    if (!nextCodePoint(utf8, pos, c)) {
      ++pos;
      c = 0xFFFD;
    }
    if (isBlank(c)) {
      if (hasLetter) ++words;
      hasLetter = false;
    } else {
      hasLetter = hasLetter || isLetterOrDigit(c);
    }
  }
  return words + (hasLetter ? 1 : 0);
}

std::string faultSentence(TextFault fault, int line, MessageLanguage language) {
  static constexpr std::pair<TextFault, MessageId> kSentences[] = {
      {TextFault::NotUtf8, MessageId::ReadingFaultNotUtf8},
      {TextFault::TooLarge, MessageId::ReadingFaultTooLarge},
      {TextFault::NoTitle, MessageId::ReadingFaultNoTitle},
      {TextFault::EmptyText, MessageId::ReadingFaultEmptyText},
      {TextFault::OptionBeforeQuestion, MessageId::ReadingFaultOptionBeforeQuestion},
      {TextFault::StrayLine, MessageId::ReadingFaultStrayLine},
      {TextFault::EmptyQuestion, MessageId::ReadingFaultEmptyQuestion},
      {TextFault::EmptyOption, MessageId::ReadingFaultEmptyOption},
      {TextFault::TooFewOptions, MessageId::ReadingFaultTooFewOptions},
      {TextFault::NoRightOption, MessageId::ReadingFaultNoRightOption},
      {TextFault::TwoRightOptions, MessageId::ReadingFaultTwoRightOptions},
      {TextFault::NoQuestions, MessageId::ReadingFaultNoQuestions},
  };
  for (const auto& [f, id] : kSentences)
    if (f == fault)
      return fillMessage(id, language,
                         {{"line", std::to_string(line)}, {"limit", std::to_string(kMaxTextBytes / 1024)}});
  return {};
}

}  // namespace sk::reading
