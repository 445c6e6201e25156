// The desktop runner's settings: text values by key, from a settings file (key=value lines) and the command line,
// read by the game (the server endpoints, the CA bundle).
#pragma once

#include <map>
#include <string>

namespace app {

class Settings {
public:
    // Keys the runner knows.
    static constexpr const char* kServer = "server";                     // the game server's endpoint
    static constexpr const char* kCompanionServer = "companion-server";  // the companion platform's endpoint
    static constexpr const char* kCaBundle = "ca-bundle";                // CA certificates for HTTPS
    static constexpr const char* kDataDir = "data-dir";                  // the writable folder
    static constexpr const char* kLocale = "locale";                     // whose country the device reports
    // A test Facebook identity for the desktop's log-in (settings file only; the token is never logged).
    static constexpr const char* kFacebookId = "facebook-id";
    static constexpr const char* kFacebookName = "facebook-name";
    static constexpr const char* kFacebookEmail = "facebook-email";
    static constexpr const char* kFacebookToken = "facebook-token";

    // The runner's settings (cleared by the reset hook).
    static Settings& shared();

    // The value of `key`; `fallback` when it is not set.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    const std::map<std::string, std::string>& all() const { return values_; }
    void clear() { values_.clear(); }

    // key=value lines: blanks around key and value are dropped, empty lines and lines starting with '#' skipped;
    // a later line wins. False at a line that is not key=value, with its number in `error` (and its key, when it
    // starts with one the runner knows; never the line's text, which may hold a secret); what was read before it
    // is kept.
    bool parse(const std::string& text, std::string* error = nullptr);
    // The same for a file; false when it cannot be read.
    bool loadFile(const std::string& path, std::string* error = nullptr);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace app
