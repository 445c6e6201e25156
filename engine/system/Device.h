// What the engine knows of the device: its language, as a two-letter code.
#pragma once

#include <string>

namespace eng {

// From LC_ALL, then LC_MESSAGES, then LANG (the first one set and not empty): the lower-case two letters before
// '_', '.' or '@' ("es_ES.UTF-8" gives "es"); "en" when none names a language ("C", "POSIX", unset).
std::string deviceLanguage();
// Tests fix the answer; an empty text goes back to the environment. The reset hook clears it.
void setDeviceLanguageOverride(const std::string& code);

}  // namespace eng
