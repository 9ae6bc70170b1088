#pragma once
// The language the desktop asks programs to speak, from the environment as
// gettext reads it. The program's messages use it until its settings are read.
#include <functional>

#include "runtime/messages.h"

namespace sk {

// LC_ALL, else LC_MESSAGES, else LANG names the locale; unless that is the "C"
// locale, the first French or English entry of the LANGUAGE list comes first.
// French for a locale of the "fr" language (fr, fr_FR.UTF-8, fr_CA, ...),
// English for anything else.
using EnvironmentLookup = std::function<const char*(const char* name)>;
MessageLanguage desktopLanguageFromEnvironment(const EnvironmentLookup& environment);

}  // namespace sk
