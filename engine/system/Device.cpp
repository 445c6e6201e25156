// The device language from the POSIX locale variables.
#include "engine/system/Device.h"

#include <cstdlib>

#include "engine/base/Reset.h"

namespace eng {

namespace {

// Answers the language from an override if one is set, else from the environment, which is read
// afresh on each call. The override sits in a function-local static shared by the setter and the
// reset hook.
std::string& languageOverride() {
    static std::string code;
    return code;
}

const bool kResetRegistered = addResetHook([] { languageOverride().clear(); });

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string deviceLanguage() {
    if (!languageOverride().empty()) return languageOverride();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || value[0] == '\0') continue;
        // The first variable set decides, as for the C library.
        const std::string locale(value);
        // Without a separator the whole value is taken.
        const auto end = locale.find_first_of("_.@");
        const std::string language = locale.substr(0, end);
        if (language.size() == 2 && isAsciiLetter(language[0]) && isAsciiLetter(language[1]))
            return {lower(language[0]), lower(language[1])};
        // A value that is no two-letter code ends the search: LC_ALL=C gives "en" even when LANG
        // is fr_FR.
        return "en";
    }
    return "en";
}

void setDeviceLanguageOverride(const std::string& code) {
    // Stored unchecked and returned exactly as given.
    languageOverride() = code;
}

}  // namespace eng
