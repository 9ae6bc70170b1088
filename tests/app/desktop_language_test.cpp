// The desktop's language as the environment gives it, read the way gettext
// reads it: the messages of a French desktop are French before any settings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/desktop_language.h"

namespace sk {
namespace {

// One environment, as variable names and values, with the language the desktop must yield; a name
// absent from the map counts as unset.
struct Case {
  const char* name;
  std::map<std::string, std::string> environment;
  MessageLanguage expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DesktopLanguage : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopLanguage, FollowsTheLocaleOfMessagesAndTheLanguageList) {
  const Case& c = GetParam();
  // The variables are read through the function passed in; this one answers from the case's map
  // and gives nullptr for a name not in it, as getenv does for an unset variable.
  const MessageLanguage language = desktopLanguageFromEnvironment([&](const char* name) -> const char* {
    const auto it = c.environment.find(name);
    return it == c.environment.end() ? nullptr : it->second.c_str();
  });
  EXPECT_EQ(language, c.expected);
}

// Short aliases keep each row of the table on one line.
constexpr auto En = MessageLanguage::English;
constexpr auto Fr = MessageLanguage::French;

// The rows fix the reading order: LANGUAGE first, but only when a locale is set and it is not C or
// C.UTF-8; then LC_ALL and LC_MESSAGES before LANG, an empty value passed over. A locale is French
// only when its language part is "fr" ("fur_IT" is not); in LANGUAGE the first of English or
// French decides ("de:en_GB:fr" gives English), and a list with neither falls back to the locale.
INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopLanguage,
    ::testing::Values(Case{"Nothing", {}, En}, Case{"FrenchLang", {{"LANG", "fr_FR.UTF-8"}}, Fr},
                      Case{"CanadianFrench", {{"LANG", "fr_CA"}}, Fr},
                      Case{"FrenchWithoutCountry", {{"LANG", "fr"}}, Fr},
                      Case{"FrenchEuro", {{"LANG", "fr_BE@euro"}}, Fr},
                      Case{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, En},
                      Case{"NotFrenchButStartsWithFr", {{"LANG", "fur_IT"}}, En},
                      Case{"LcAllBeforeLang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, En},
                      Case{"LcMessagesBeforeLang", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Fr},
                      Case{"EmptyLcAllIsPassedOver", {{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, Fr},
                      Case{"LanguageListFirst", {{"LANGUAGE", "fr:en"}, {"LANG", "en_US.UTF-8"}}, Fr},
                      Case{"LanguageListSkipsOthers", {{"LANGUAGE", "de:en_GB:fr"}, {"LANG", "fr_FR.UTF-8"}}, En},
                      Case{"LanguageListWithoutOurs", {{"LANGUAGE", "de:it"}, {"LANG", "fr_FR.UTF-8"}}, Fr},
                      Case{"LanguageListIgnoredInTheCLocale", {{"LANGUAGE", "fr"}, {"LANG", "C"}}, En},
                      Case{"LanguageListIgnoredInCUtf8", {{"LANGUAGE", "fr"}, {"LC_ALL", "C.UTF-8"}}, En},
                      Case{"LanguageListIgnoredWithoutALocale", {{"LANGUAGE", "fr"}}, En}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk
