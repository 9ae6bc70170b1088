// The reading-text files: what a well-formed file gives, each malformed file
// with its fault, its line and a message that names both, the texts of a
// language found in the data folder in any letter case with a malformed one
// left out, and the word count that the readability tool agrees with.
#include "reading/reading_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "reading/reading_library.h"
#include "support/test_app.h"

namespace sk::reading {
namespace {

// A well-formed text with the parts every case changes: two paragraphs of 2 +
// 3 lines and two questions.
std::string wellFormed(const std::string& eol = "\n") {
  return "Sharing Bicycles" + eol + eol + "The town had twelve" + eol + "stations at first." + eol + eol +
         "Today it has forty," + eol + "from the station" + eol + "to the harbour." + eol + eol +
         "? How many stations were there at first?" + eol + "- six" + eol + "+ twelve" + eol + "- forty" + eol + eol +
         "? Where does the scheme end?" + eol + "+ at the harbour" + eol + "- at the school" + eol;
}

// Every case must give the same text, so line ends, a leading byte-order mark, a missing last line
// end and blank lines of spaces or tabs must all leave no trace in the result.
TEST(ReadingTextFormat, AWellFormedFileGivesItsTitleParagraphsWordsAndQuestions) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"LF", wellFormed()},
      {"CR LF", wellFormed("\r\n")},
      {"a byte-order mark", "\xEF\xBB\xBF" + wellFormed()},
      {"no line end at the end", wellFormed().substr(0, wellFormed().size() - 1)},
      {"blank lines of spaces and several empty lines",
       [] {
         std::string s = wellFormed();
         s.replace(s.find("\n\nToday"), 2, "\n   \n\n\t\n");
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextParse parse = parseReadingText(c.bytes);
    // The fault is cast to int so the failure message can print it beside the line.
    ASSERT_TRUE(parse.ok()) << static_cast<int>(parse.fault) << " at line " << parse.line;
    const ReadingText& t = parse.text;
    EXPECT_EQ(t.title, "Sharing Bicycles");
    ASSERT_EQ(t.paragraphs.size(), 2u);
    // The lines of a paragraph are joined with single spaces.
    EXPECT_EQ(t.paragraphs[0], "The town had twelve stations at first.");
    EXPECT_EQ(t.paragraphs[1], "Today it has forty, from the station to the harbour.");
    EXPECT_EQ(t.words, 17);
    ASSERT_EQ(t.questions.size(), 2u);
    EXPECT_EQ(t.questions[0].text, "How many stations were there at first?");
    EXPECT_EQ(t.questions[0].options, (std::vector<std::string>{"six", "twelve", "forty"}));
    // right is the 0-based index of the "+" option. "+ twelve" is the second option, so 1; "+ at
    // the harbour" is the first, so 0.
    EXPECT_EQ(t.questions[0].right, 1u);
    EXPECT_EQ(t.questions[1].right, 0u);
  }
}

TEST(ReadingTextFormat, EachMalformedFileNamesItsFaultAndLine) {
  const std::string good = wellFormed();
  // Copies the well-formed text with only the first occurrence of from replaced.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    const char* name;
    std::string bytes;
    TextFault fault;
    int line;
  } cases[] = {
      {"missing right option", replaced("+ twelve", "- twelve"), TextFault::NoRightOption, 10},
      {"two right options", replaced("- forty", "+ forty"), TextFault::TwoRightOptions, 13},
      {"fewer than 2 options", replaced("+ at the harbour\n- at the school\n", "+ at the harbour\n"),
       TextFault::TooFewOptions, 15},
      {"no option at all, last question", replaced("+ at the harbour\n- at the school\n", ""), TextFault::TooFewOptions,
       15},
      {"empty text", "Title\n\n\n? Q?\n- a\n+ b\n", TextFault::EmptyText, 4},
      {"title only", "Title\n", TextFault::EmptyText, 1},
      {"no title: empty first line", "\n" + good, TextFault::NoTitle, 1},
      {"no title: empty file", "", TextFault::NoTitle, 1},
      {"no title: a question first", "? Q?\n- a\n+ b\n", TextFault::NoTitle, 1},
      {"no questions", "Title\n\nSome text.\n\nMore text.\n", TextFault::NoQuestions, 5},
      {"Windows-1252, not UTF-8", replaced("harbour.", "harbour \xE9t\xE9."), TextFault::NotUtf8, 8},
      {"UTF-16 with its mark", std::string("\xFF\xFE", 2) + "T\0i\0t\0l\0e\0", TextFault::NotUtf8, 1},
      {"a NUL byte", replaced("Today", std::string("To\0day", 6)), TextFault::NotUtf8, 6},
      {"a cut UTF-8 character", replaced("six", "si\xC3"), TextFault::NotUtf8, 11},
      {"an option before any question", replaced("Today it has forty,", "- Today it has forty,"),
       TextFault::OptionBeforeQuestion, 6},
      {"a stray line after the questions began", replaced("- at the school", "at the school"), TextFault::StrayLine,
       17},
      {"a question without text", replaced("? Where does the scheme end?", "?"), TextFault::EmptyQuestion, 15},
      {"an option without text", replaced("- six", "-  "), TextFault::EmptyOption, 11},
      {"too large", good + std::string(kMaxTextBytes, 'x'), TextFault::TooLarge, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextParse parse = parseReadingText(c.bytes);
    EXPECT_EQ(parse.fault, c.fault);
    EXPECT_EQ(parse.line, c.line);
    EXPECT_TRUE(parse.text.questions.empty() && parse.text.title.empty()) << "nothing of a faulty file is kept";
    for (const MessageLanguage language : {MessageLanguage::English, MessageLanguage::French}) {
      const std::string sentence = faultSentence(parse.fault, parse.line, language);
      EXPECT_FALSE(sentence.empty());
      if (c.line > 0) {
        EXPECT_NE(sentence.find(" " + std::to_string(c.line)), std::string::npos) << sentence;
      }
    }
  }
}

// A run of non-blank characters is one word when it holds a letter or digit. "« Bonjour » dit-il —
// puis rien…" splits into seven runs; «, » and — hold none, which leaves 4. No-break spaces split
// runs as tabs do, and a combining accent stays inside its word.
TEST(ReadingTextFormat, WordsAreRunsOfNonBlanksWithALetterOrDigit) {
  // The counts Python's str.split() and str.isalnum() give, as tools/readability counts.
  const struct {
    const char* text;
    int words;
  } cases[] = {
      {"one two three", 3},
      {"  lead and trail  ", 3},
      {"l’école est là", 3},
      {"« Bonjour » dit-il — puis rien…", 4},
      {"a - b", 2},
      {"5 € et 10 %", 3},
      {"e\u0301te\u0301", 1},
      {"tab\there\u00A0nbsp\u202Fnarrow", 4},
      {"🙂 smile", 1},
      {"2024", 1},
      {"x×y", 1},
      {"— – …", 0},
      {"naïve café", 2},
      {"co-operate, re-enter.", 2},
      {"½ ¾", 2},
      {"Ωμέγα Москва 東京", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(countWords(c.text), c.words);
  }
}

// The readability tool's count of a file, or -1 when Python is not there.
int toolWordCount(const std::filesystem::path& file) {
  // The script path and the file path are put in single quotes, and stderr is discarded. The count
  // is the number after the first ": " of the first output line, so "name: 512" gives 512. No
  // output at all, as when python3 is absent, gives -1.
  const std::string command =
      "python3 '" SKIMTRAK_SOURCE_DIR "/tools/readability/readability.py' '" + file.string() + "' 2>/dev/null";
  // pclose is the deleter, so the pipe is closed on every return below.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return -1;
  char line[1024] = {};
  if (!std::fgets(line, sizeof line, pipe.get())) return -1;
  const std::string text = line;
  const std::size_t colon = text.find(": ");
  return colon == std::string::npos ? -1 : std::stoi(text.substr(colon + 2));
}

// Only names that begin with "reading-" in lowercase are taken here. Each must parse and hold 400
// to 700 words and 8 questions of 4 options each, and there must be exactly 16 such files.
TEST(ReadingTextFormat, EveryShippedTextIsWellFormedAndTheToolCountsItsWordsAlike) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SKIMTRAK_SOURCE_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("reading-")) continue;
    SCOPED_TRACE(name);
    ++files;
    const TextFileRead read = readTextFile(entry.path());
    ASSERT_TRUE(read.ok()) << faultSentence(read.parse.fault, read.parse.line, MessageLanguage::English);
    const ReadingText& t = read.parse.text;
    EXPECT_GE(t.words, 400);
    EXPECT_LE(t.words, 700);
    EXPECT_EQ(t.questions.size(), 8u);
    for (const ReadingQuestion& q : t.questions) EXPECT_EQ(q.options.size(), 4u) << q.text;
    const int tool = toolWordCount(entry.path());
    // A negative count means the tool did not run, so only the parser's own checks apply.
    if (tool >= 0) {
      EXPECT_EQ(t.words, tool);
    }
  }
  EXPECT_EQ(files, 16);
}

TEST(ReadingLibrary, TheTextsOfTheMaterialLanguageInAnyLetterCaseAMalformedOneToldAndLeftOut) {
  test::TestApp t;
  t.app->settingsLoaded = true;  // the messages follow Language
  t.app->settings.Language = 1;
  // An uppercase name still matches the pattern. Its id below is the lowercase
  // "reading-en-09.txt", the last of the 9 texts.
  t.writeFile("READING-EN-09.TXT", wellFormed());
  t.writeFile("reading-en-10.txt", "Broken\n\nText.\n\n? Q?\n- a\n- b\n");
  // A folder bearing a text's name is reported as the second problem rather than skipped.
  std::filesystem::create_directory(t.dataDir / "reading-en-11.txt");
  t.writeFile("reading-english.txt", wellFormed());  // not of the pattern

  // ExerciseLanguage 1 makes the English texts the ones loaded, each listed under a lowercase id.
  t.app->settings.ExerciseLanguage = 1;
  Library english = loadLibrary(*t.app);
  ASSERT_EQ(english.texts.size(), 9u);
  EXPECT_EQ(english.texts.front().id, "reading-en-01.txt");
  EXPECT_EQ(english.texts.back().id, "reading-en-09.txt");
  EXPECT_EQ(english.texts.back().text.title, "Sharing Bicycles");
  ASSERT_EQ(english.problems.size(), 2u);
  EXPECT_EQ(english.problems[0], "The reading text \"reading-en-10.txt\" in the data folder " + t.dataDir.string() +
                                     " cannot be used. Line 5: the question has no right option; begin the line of "
                                     "the right option with \"+ \". The other reading texts can still be used.");
  EXPECT_NE(english.problems[1].find("\"reading-en-11.txt\""), std::string::npos) << english.problems[1];
  EXPECT_NE(english.problems[1].find("folder, not a file"), std::string::npos) << english.problems[1];

  // Setting both values to 2 gives the French texts, with the problems worded in French.
  t.app->settings.Language = 2;
  t.app->settings.ExerciseLanguage = 2;
  t.writeFile("Reading-Fr-02b.txt",
              "Titre\n\nTexte \xE9"
              "crit en Windows-1252.\n\n? Q ?\n- a\n+ b\n");
  const Library french = loadLibrary(*t.app);
  ASSERT_EQ(french.texts.size(), 8u);
  // "02b" sorts between 02 and 03 but is left out, so 03 follows 02 directly. The problem below
  // keeps the file's own letter case.
  EXPECT_EQ(french.texts[1].id, "reading-fr-02.txt");
  EXPECT_EQ(french.texts[2].id, "reading-fr-03.txt");
  ASSERT_EQ(french.problems.size(), 1u);
  EXPECT_EQ(french.problems[0], "Le texte de lecture «\u00A0Reading-Fr-02b.txt\u00A0» du dossier de données " +
                                    t.dataDir.string() +
                                    " ne peut pas être utilisé. Ligne 3\u00A0: le fichier n’est pas du texte UTF-8 "
                                    "(cette ligne contient son premier octet qui n’est pas de l’UTF-8)\u00A0; "
                                    "enregistrez-le en UTF-8 avec un éditeur de texte. Les autres textes de lecture "
                                    "restent utilisables.");
}

}  // namespace
}  // namespace sk::reading
