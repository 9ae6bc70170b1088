// The table of the program's own messages: every message in both languages,
// with the same placeholders, all filled, and French typography in French.
#include "runtime/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace sk {
namespace {

// The UTF-8 no-break space, searched for as a byte sequence: French texts need it before high
// punctuation and inside guillemets, and English texts must not hold it.
constexpr const char* kNbsp = "\u00A0";
constexpr MessageLanguage kBoth[] = {MessageLanguage::English, MessageLanguage::French};

// Texts that are rightly the same in both languages: the product name, in a
// message box's title and the main menu's.
const std::set<MessageId> kSameInBothLanguages = {MessageId::MessageBoxTitle, MessageId::TitleMainMenu};

// A value for a placeholder that no text holds of itself, so that it can be found again.
std::string sampleValue(const std::string& placeholder) { return "<" + placeholder + "-value>"; }

std::string filledWithSamples(MessageId id, MessageLanguage language) {
  // fillMessage takes a fixed list: fill one placeholder at a time.
  std::string text(messageTemplate(id, language));
  // Each name comes back once even when the template repeats it, so the inner loop is what
  // replaces the repeats.
  for (const std::string& name : messagePlaceholders(text)) {
    const std::string placeholder = "{" + name + "}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
      text.replace(at, placeholder.size(), sampleValue(name));
  }
  return text;
}

// The parameter is a plain integer cast to MessageId, so the suite covers ids 0 to kMessageCount -
// 1 in turn.
class EveryMessage : public ::testing::TestWithParam<int> {
 protected:
  MessageId id() const { return static_cast<MessageId>(GetParam()); }
};

TEST_P(EveryMessage, ExistsInBothLanguagesWithTheSamePlaceholdersAllFilled) {
  const std::string english(messageTemplate(id(), MessageLanguage::English));
  const std::string french(messageTemplate(id(), MessageLanguage::French));
  EXPECT_FALSE(english.empty());
  EXPECT_FALSE(french.empty());
  // Only the ids in kSameInBothLanguages may read the same in both languages.
  if (kSameInBothLanguages.count(id()) == 0) {
    EXPECT_NE(english, french) << "not translated";
  }

  const std::vector<std::string> placeholders = messagePlaceholders(english);
  // The placeholders are compared as sets, because word order, and so placeholder order, may
  // differ between languages.
  std::vector<std::string> inFrench = messagePlaceholders(french);
  EXPECT_EQ(std::set<std::string>(placeholders.begin(), placeholders.end()),
            std::set<std::string>(inFrench.begin(), inFrench.end()))
      << english << "\n"
      << french;

  for (MessageLanguage language : kBoth) {
    SCOPED_TRACE(language == MessageLanguage::English ? "English" : "French");
    std::vector<MessageArg> args;
    for (const std::string& name : placeholders) args.push_back({name, sampleValue(name)});
    // The order of the values does not matter.
    std::reverse(args.begin(), args.end());
    const std::string filled = fillMessage(id(), language, args);
    // Matching filledWithSamples shows that every occurrence is replaced, not only the first.
    EXPECT_EQ(filled, filledWithSamples(id(), language));
    // No brace may be left, so no template may hold a literal brace that is not a placeholder.
    EXPECT_EQ(filled.find_first_of("{}"), std::string::npos) << filled;
    for (const std::string& name : placeholders) EXPECT_NE(filled.find(sampleValue(name)), std::string::npos) << name;
  }
}

TEST_P(EveryMessage, FrenchTextsFollowFrenchTypography) {
  const std::string french(messageTemplate(id(), MessageLanguage::French));
  const std::string nbsp = kNbsp;
  // A straight ASCII apostrophe anywhere in a French text fails.
  EXPECT_EQ(french.find('\''), std::string::npos) << "the typographic apostrophe, as in the shipped texts: " << french;
  for (const char* mark : {":", ";", "?", "!", "»"}) {
    // The search resumes one byte past each hit, so every occurrence of the mark is checked.
    for (std::size_t at = french.find(mark); at != std::string::npos; at = french.find(mark, at + 1)) {
      // Checking at >= nbsp.size() first keeps the index from wrapping when the mark opens the
      // text, and such a mark then counts as a failure.
      const bool afterNbsp = at >= nbsp.size() && french.compare(at - nbsp.size(), nbsp.size(), nbsp) == 0;
      EXPECT_TRUE(afterNbsp) << "no no-break space before \"" << mark << "\" at byte " << at << " of " << french;
    }
  }
  for (std::size_t at = french.find("«"); at != std::string::npos; at = french.find("«", at + 1))
    EXPECT_EQ(french.compare(at + std::strlen("«"), nbsp.size(), nbsp), 0) << "no no-break space after « in " << french;
  const std::string english(messageTemplate(id(), MessageLanguage::English));
  EXPECT_EQ(english.find(nbsp), std::string::npos) << english;
}

// Range excludes kMessageCount. Each case is named after messageName, so a failure shows which
// message broke, and gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(Table, EveryMessage, ::testing::Range(0, kMessageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(messageName(static_cast<MessageId>(info.param)));
                         });

TEST(Messages, ValuesGoInAsTheyAreAndUnknownPlaceholdersStay) {
  // A file name that looks like a placeholder is not filled in again.
  EXPECT_EQ(fillMessage(MessageId::PrintSavedAsPdf, MessageLanguage::English, {{"file", "/tmp/{file}.pdf"}}),
            "No printer is set up, so the page was saved as the PDF file /tmp/{file}.pdf.");
  // A name is taken once, in order of first appearance. "{not one}", the empty "{}" and the
  // unclosed "{c" are not taken as placeholders.
  EXPECT_EQ(messagePlaceholders("{a} {b}{a} {not one} {} {c"), (std::vector<std::string>{"a", "b"}));
}

// English quotes with straight double quotes and joins with ", " and " and "; French uses « » with
// no-break spaces inside and " et " before the last name.
TEST(Messages, FileNameListsAreQuotedAndJoinedInTheLanguage) {
  const struct {
    std::vector<std::string> names;
    const char* english;
    const char* french;
  } cases[] = {
      {{"a.txt"}, "\"a.txt\"", "«\u00A0a.txt\u00A0»"},
      {{"a.txt", "b.bmp"}, "\"a.txt\" and \"b.bmp\"", "«\u00A0a.txt\u00A0» et «\u00A0b.bmp\u00A0»"},
      {{"a", "b", "c"}, "\"a\", \"b\" and \"c\"", "«\u00A0a\u00A0», «\u00A0b\u00A0» et «\u00A0c\u00A0»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(quotedNameList(c.names, MessageLanguage::English), c.english);
    EXPECT_EQ(quotedNameList(c.names, MessageLanguage::French), c.french);
  }
}

// English takes the singular only for 1; French takes it for 0 and 1.
TEST(Messages, CountsTakeTheSingularAsEachLanguageDoes) {
  const struct {
    long long count;
    bool english, french;
  } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {12, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(takesSingular(MessageLanguage::English, c.count), c.english);
    EXPECT_EQ(takesSingular(MessageLanguage::French, c.count), c.french);
  }
}

// EACCES and EPERM share one wording, so the reader is not shown two causes for the same refusal.
TEST(Messages, KnownSystemErrorsAreToldInTheProgramsWordsOthersInTheSystems) {
  const struct {
    int error;
    const char* english;
    const char* french;
  } known[] = {
      {EACCES, "permission denied", "permission refusée"},
      {EPERM, "permission denied", "permission refusée"},
      {ENOSPC, "the disk is full", "le disque est plein"},
      {EDQUOT, "the disk quota is used up", "le quota de disque est épuisé"},
      {EROFS, "the disk is read-only", "le disque est en lecture seule"},
      {ENOENT, "no such file or folder", "fichier ou dossier introuvable"},
      {EISDIR, "it is a folder", "c’est un dossier"},
      {ENOTDIR, "a file stands where a folder belongs on its path",
       "un fichier se trouve là où son chemin demande un dossier"},
  };
  for (const auto& c : known) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(systemErrorText(c.error, MessageLanguage::English), c.english);
    EXPECT_EQ(systemErrorText(c.error, MessageLanguage::French), c.french);
  }
  // A cause the program cannot name: the system's own text, in either language.
  EXPECT_EQ(systemErrorText(EIO, MessageLanguage::French), std::strerror(EIO));
}

// Numbers shown to the reader outside the specified formats (the Progress
// window's tooltips): the language's decimal sign and thousands, whatever the
// desktop's locale (this suite also runs under decimal-comma locales).
TEST(Messages, NumbersAndSharesFollowTheLanguage) {
  // Rounding happens before grouping: 999.96 at one decimal becomes 1000.0 and gains a separator,
  // and -0.0004 at three decimals rounds to zero and loses its minus sign. French groups with the
  // narrow no-break space U+202F and uses a decimal comma.
  const struct {
    double value;
    int decimals;
    const char* english;
    const char* french;
  } cases[] = {
      {2.35, 3, "2.350", "2,350"},
      {1287.4, 0, "1,287", "1\u202F287"},
      {1234567.891, 1, "1,234,567.9", "1\u202F234\u202F567,9"},
      {999.96, 1, "1,000.0", "1\u202F000,0"},
      {0, 2, "0.00", "0,00"},
      {-0.0004, 3, "0.000", "0,000"},
      {-12.5, 1, "-12.5", "-12,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(localNumber(c.value, c.decimals, MessageLanguage::English), c.english);
    EXPECT_EQ(localNumber(c.value, c.decimals, MessageLanguage::French), c.french);
  }
  EXPECT_EQ(localPercent(0.55, MessageLanguage::English), "55.00%");
  // The share is multiplied by 100 and shown with two decimals: 2/3 gives 66.666…, which becomes
  // "66,67", and French puts a no-break space before %.
  EXPECT_EQ(localPercent(2.0 / 3, MessageLanguage::French), "66,67\u00A0%");
}

}  // namespace
}  // namespace sk
