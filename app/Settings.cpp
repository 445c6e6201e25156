// Settings of the desktop runner.
#include "app/Settings.h"

#include <sstream>

#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"

namespace app {

namespace {
const bool kResetRegistered = eng::addResetHook([] { Settings::shared().clear(); });

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

Settings& Settings::shared() {
    (void)kResetRegistered;
    static Settings settings;
    return settings;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        const auto equals = content.find('=');
        const std::string key = equals == std::string::npos ? "" : trimmed(content.substr(0, equals));
        if (key.empty()) {
            if (error) *error = "line " + std::to_string(number) + " is not key=value: " + content;
            return false;
        }
        values_[key] = trimmed(content.substr(equals + 1));
    }
    return true;
}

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
