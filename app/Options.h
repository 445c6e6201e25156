// The desktop runner's command line.
#pragma once

#include <map>
#include <string>

namespace app {

struct Options {
    bool headless = false;       // offscreen, no window
    bool fast = false;           // no waiting between frames while no reply is awaited
    double seconds = 0;          // end after this many seconds of running; 0: until the game ends
    std::string screenshot;      // a PNG of the last frame, saved at the end
    double screenshotEvery = 0;  // also save one every this many seconds, numbered beside `screenshot`
    std::string settingsFile;    // key=value settings (default: settings.txt in the writable folder)
    std::string assets;          // the asset folder (default: the one the build made)
    std::string script;          // an input script to replay (app/Script.h)
    std::map<std::string, std::string> settings;  // --server, --companion-server, --ca-bundle, --data-dir
    bool help = false;
};

// Options as "--name value" or "--name=value". False, with the reason in `error`, for an unknown option, a
// missing value or a number that is not one.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);
std::string usage(const std::string& program);

// The longest span a number of seconds may give (a day): a longer or unreadable one is refused.
constexpr double kMostSeconds = 86400;
// The farthest a design coordinate may lie from the origin.
constexpr double kMostCoordinate = 100000;
// The whole text as a finite decimal number whose size is at most `most`; false for anything else (a word,
// trailing characters, inf, nan, 1e300).
bool readNumber(const std::string& text, double most, double& value);
// A number of seconds: readNumber up to kMostSeconds, and not negative.
bool readSeconds(const std::string& text, double& value);

// "shot.png" and 3 give "shot-0003.png".
std::string numberedPath(const std::string& path, int number);

}  // namespace app
