// Parsing the desktop runner's command line.
#include "app/Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

// Turns the command line into an Options value, or into an error text and false at the first bad
// argument. parseOptions walks the arguments once, taking values written as "--name=value" or as
// the next argument, and passes times through readSeconds and readNumber, which leave their output
// untouched on failure. Options that have a setting of the same name are gathered in one map.
// numberedPath derives the names of a series of files.
bool readNumber(const std::string& text, double most, double& value) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be one number: "12x" stops at the x and is refused. strtod also accepts
    // "inf" and "nan" and turns "1e999" into infinity, which is why the result must be finite too.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > most)
        return false;
    value = v;
    return true;
}

bool readSeconds(const std::string& text, double& value) {
    double v = 0;
    // Zero and the upper limit itself are accepted. The local variable keeps a negative number
    // from reaching the caller's value.
    if (!readNumber(text, kMostSeconds, v) || v < 0) return false;
    value = v;
    return true;
}

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool hasValue = false;
        // Only names that begin with "--" are split, and at the first equals sign, so
        // "--server=a=b" gives the name "--server" and the value "a=b".
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            // Kept apart from the value's text, so that "--assets=" counts as an empty value given
            // and does not take the next argument.
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            // Moving the loop's own index on keeps the value from being read again as an option.
            value = argv[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes the call fail.
            options.help = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--fast") {
            options.fast = true;
        } else if (name == "--seconds" || name == "--screenshot-every") {
            if (!takeValue()) return false;
            // Both options share the check and the message, and the reference picks which field
            // receives the number.
            double& target = name == "--seconds" ? options.seconds : options.screenshotEvery;
            if (!readSeconds(value, target)) {
                error = name + " takes a number of seconds up to a day, not \"" + value + "\"";
                return false;
            }
        } else if (name == "--screenshot") {
            if (!takeValue()) return false;
            options.screenshot = value;
        } else if (name == "--settings") {
            if (!takeValue()) return false;
            options.settingsFile = value;
        } else if (name == "--script") {
            if (!takeValue()) return false;
            options.script = value;
        } else if (name == "--assets") {
            if (!takeValue()) return false;
            options.assets = value;
        } else if (name == "--server" || name == "--companion-server" || name == "--ca-bundle" ||
                   name == "--data-dir") {
            if (!takeValue()) return false;
            // The key is the name without its two dashes, "--data-dir" being stored under
            // "data-dir". When an option is repeated, the last value stays.
            options.settings[name.substr(2)] = value;
        } else {
            error = "unknown option: " + name;
            return false;
        }
    }
    // Decided after the loop, so the order of the two options doesn't matter and a path given by
    // the player is kept. An interval of 0 sets no default.
    if (options.screenshotEvery > 0 && options.screenshot.empty()) options.screenshot = "screenshot.png";
    return true;
}

// The text is written by hand beside the parser, so an option added or renamed above has to be
// changed here as well.
std::string usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless               draw offscreen, without a window\n"
           "  --fast                   game time runs ahead of the clock while no reply is awaited (replays)\n"
           "  --seconds N              end after N seconds\n"
           "  --screenshot PATH        save the last frame as a PNG\n"
           "  --screenshot-every N     also save a frame every N seconds (PATH numbered, screenshot.png by "
           "default)\n"
           "  --settings FILE          key=value settings (default: settings.txt in the writable folder)\n"
           "  --server URL             the game server's endpoint (setting \"server\")\n"
           "  --companion-server URL   the companion platform's endpoint (setting \"companion-server\")\n"
           "  --ca-bundle FILE         CA certificates to verify HTTPS servers with (setting \"ca-bundle\")\n"
           "  --data-dir DIR           the writable folder (setting \"data-dir\")\n"
           "  --assets DIR             the asset folder (default: the one the build made)\n"
           "  --script FILE            replay an input script (waits, sleeps, taps, drags, keys, text, screenshots)\n"
           "  --help                   this text\n"
           "Keys: mouse as touch, Escape as back, typing into the focused field; minimising pauses the game.\n";
}

std::string numberedPath(const std::string& path, int number) {
    char digits[16];
    // Four digits are the least, not the most: 7 gives "-0007" and 12345 gives "-12345". The
    // longest int still fits the buffer.
    std::snprintf(digits, sizeof digits, "-%04d", number);
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "run.1/frame" with 7
    // becomes "run.1/frame-0007", while "shots/a.png" becomes "shots/a-0007.png" below.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + digits;
    return path.substr(0, dot) + digits + path.substr(dot);
}

}  // namespace app
