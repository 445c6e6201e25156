// borvaluneta-server: the local game server, a development and test peer of the game on loopback HTTPS.
//
//   borvaluneta-server --data-dir /tmp/bl-server
//   borvaluneta-server --port 9443 --data-dir /tmp/bl-server --robot-delay 0.5 --game-settings settings.txt
//
// It prints "listening on https://127.0.0.1:PORT" once it serves; the game then needs
// --server https://127.0.0.1:PORT/peticion.php --ca-bundle DATA/ca.crt.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "server/Server.h"

namespace {

// The type the language lets a signal handler write; volatile makes the waiting loop in main read
// it afresh each time.
volatile std::sig_atomic_t stopRequested = 0;
// Only sets the flag, since stopping the server is not something a signal handler may do; main
// calls stop() after its loop ends.
extern "C" void requestStop(int) { stopRequested = 1; }

const char* kUsage =
    "usage: borvaluneta-server [options]\n"
    "  --port N                   the loopback port (default 8443; 0: any free port)\n"
    "  --data-dir DIR             where the database lives (default ~/.local/share/borvaluneta-server)\n"
    "  --cert-dir DIR             where the certificate lives (default: the data folder)\n"
    "  --robot-delay SECONDS      how long robots wait before they answer or play (default 2)\n"
    "  --expiry-hours H           a match nobody moves in for this long expires (default 168)\n"
    "  --game-settings FILE       the game's settings file: its facebook-id and facebook-token are the one\n"
    "                             Facebook identity this server accepts\n"
    "  --control-secret-file FILE enables the test control path /control behind the secret in the file\n"
    "  --password-iterations N    PBKDF2 rounds of new password hashes (default 200000)\n"
    "  --quiet                    no line per request\n";

// key=value lines, as the game's settings file has them.
std::string settingOf(const std::string& file, const std::string& key) {
    // A file that cannot be opened yields no lines, so it gives the same empty result as a missing
    // key.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        // The search for '=' comes first, so line[0] is read only on a line that has at least that
        // character.
        if (equals == std::string::npos || line[0] == '#') continue;
        auto trim = [](std::string text) {
            const size_t start = text.find_first_not_of(" \t\r");
            if (start == std::string::npos) return std::string();
            return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
        };
        // The first matching line wins, and only the first '=' splits it: "key = a=b" gives "a=b".
        if (trim(line.substr(0, equals)) == key) return trim(line.substr(equals + 1));
    }
    return {};
}

// Accepts the text only if strtod consumes all of it and the result is not negative: "0.5" passes,
// "5s", "-1" and "" do not. value is overwritten even when the answer is false.
bool number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    srv::ServerConfig config;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An XDG_DATA_HOME that is set but empty counts as unset. Without HOME too, the path starts at
    // the current folder.
    config.dataDir = dataHome && *dataHome ? std::string(dataHome) + "/borvaluneta-server"
                                           : std::string(home ? home : ".") + "/.local/share/borvaluneta-server";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--quiet") {
            config.quiet = true;
            continue;
        }
        // Options that take no value are handled above, so whatever reaches this point must be
        // followed by one.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n%s", option.c_str(), kUsage);
            return 2;
        }
        const std::string value = argv[++i];
        double n = 0;
        // A number that fails its check makes the whole condition false, so the option falls
        // through the chain to the "bad option or value" branch at the end.
        if (option == "--port" && number(value, n) && n <= 65535) {
            config.port = static_cast<int>(n);
        } else if (option == "--data-dir") {
            config.dataDir = value;
        } else if (option == "--cert-dir") {
            config.certDir = value;
        } else if (option == "--robot-delay" && number(value, n)) {
            // Seconds become whole milliseconds: 0.5 gives 500.
            config.game.robotDelayMs = static_cast<int64_t>(n * 1000);
        } else if (option == "--expiry-hours" && number(value, n)) {
            // Hours become milliseconds in double arithmetic before the cast: 168 gives 604800000.
            config.game.expiryMs = static_cast<int64_t>(n * 3600 * 1000);
        } else if (option == "--password-iterations" && number(value, n) && n >= 1) {
            config.game.passwordIterations = static_cast<int>(n);
        } else if (option == "--game-settings") {
            config.game.facebookId = settingOf(value, "facebook-id");
            config.game.facebookToken = settingOf(value, "facebook-token");
        } else if (option == "--control-secret-file") {
            std::ifstream in(value);
            // Only the first line is the secret, taken as it stands, without trimming.
            std::getline(in, config.controlSecret);
            // An empty secret would mean no control path, so a missing or empty file ends the
            // program instead of silently leaving the path off.
            if (config.controlSecret.empty()) {
                std::fprintf(stderr, "no secret in %s\n", value.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "bad option or value: %s %s\n%s", option.c_str(), value.c_str(), kUsage);
            return 2;
        }
    }

    // Installed before start(), so a signal that comes while the server is starting is remembered
    // and ends the loop below at once.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Writing to a connection the peer has closed would otherwise end the process; now the write
    // returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    srv::GameServer server(config);
    try {
        server.start();
    } catch (const std::exception& e) {
        // A failed start exits with 1, bad usage with 2, so a calling script can tell them apart.
        std::fprintf(stderr, "borvaluneta-server: %s\n", e.what());
        return 1;
    }
    std::printf("borvaluneta-server: listening on %s (CA bundle %s)\n", server.url().c_str(),
                server.certificate().caBundle.c_str());
    // Standard output into a pipe is block buffered, so a script waiting for this line would not
    // see it without the flush.
    std::fflush(stdout);
    while (!stopRequested) usleep(100 * 1000);
    server.stop();
    return 0;
}
