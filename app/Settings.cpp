// Settings of the desktop runner.
#include "app/Settings.h"

#include <sstream>

#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"

namespace app {

namespace {
// Registered while the program's globals are initialised; the lambda looks up the shared object
// only when the hook runs.
const bool kResetRegistered = eng::addResetHook([] { Settings::shared().clear(); });

// The key a line without "=" starts with, when it is one the runner knows; any other text of the line may be a
// secret (a token pasted on a line of its own) and is never repeated.
std::string knownKeyAtStartOf(const std::string& line) {
    // "facebook-token abc" is cut to "facebook-token". Only a word equal to a known key is
    // returned, so the rest cannot reach the error message.
    const std::string word = line.substr(0, line.find_first_of(" \t:"));
    for (const char* key : {Settings::kServer, Settings::kCompanionServer, Settings::kCaBundle, Settings::kDataDir,
                            Settings::kLocale, Settings::kFacebookId, Settings::kFacebookName,
                            Settings::kFacebookEmail, Settings::kFacebookToken})
        if (word == key) return word;
    return {};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // A character to keep was found above, so the backward search succeeds too and the length is
    // at least 1.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

Settings& Settings::shared() {
    (void)kResetRegistered;
    // Built on the first call, so it is ready even for a caller that runs during start-up.
    static Settings settings;
    return settings;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    // A key set to an empty value gives that empty value, not the fallback.
    return it == values_.end() ? fallback : it->second;
}

bool Settings::parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        const auto equals = content.find('=');
        // The first '=' splits the line, so a value may hold more of them: "server=a?x=1" gives
        // "a?x=1". A line such as "=abc" has an empty key and fails like one without '='.
        const std::string key = equals == std::string::npos ? "" : trimmed(content.substr(0, equals));
        if (key.empty()) {
            if (error) {
                const std::string known = equals == std::string::npos ? knownKeyAtStartOf(content) : "";
                *error = "line " + std::to_string(number) +
                         (known.empty() ? " is not key=value" : " (key " + known + ") has no '='");
            }
            return false;
        }
        // "locale=" stores an empty value, and has() is then true for it.
        values_[key] = trimmed(content.substr(equals + 1));
    }
    return true;
}

// Values read here replace those already set, which is why configure applies the command line
// again afterwards.
bool Settings::loadFile(const std::string& path, std::string* error) {
    const auto text = eng::FileUtils::readFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    if (!parse(*text, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace app
