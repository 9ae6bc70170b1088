#include "app/desktop_language.h"

#include <optional>
#include <string_view>

namespace sk {
namespace {

// The language a locale or LANGUAGE entry names, when it is one the program speaks.
std::optional<MessageLanguage> spokenLanguage(std::string_view locale) {
  const auto is = [&](std::string_view code) {
    return locale.substr(0, 2) == code &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  };
  if (is("fr")) return MessageLanguage::French;
  if (is("en")) return MessageLanguage::English;
  return std::nullopt;
}

}  // namespace

MessageLanguage desktopLanguageFromEnvironment(const EnvironmentLookup& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // As gettext does: LANGUAGE counts only when a locale other than "C" is in effect.
  if (!locale.empty() && locale != "C" && locale != "POSIX" && locale.substr(0, 2) != "C.") {
    const char* list = environment("LANGUAGE");
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      if (const auto language = spokenLanguage(rest.substr(0, colon))) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return spokenLanguage(locale).value_or(MessageLanguage::English);
}

}  // namespace sk
