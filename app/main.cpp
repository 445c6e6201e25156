// The desktop runner: starts the game and runs its main loop at 60 frames a second.
//
//   borvaluneta [--headless] [--seconds N]
//     --headless    run without a window
//     --seconds N   end the main loop after N seconds
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/version.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 0;  // 0: until the game ends
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--seconds" && i + 1 < argc) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: %s [--headless] [--seconds N]\n", argv[0]);
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    eng::log("%s %s", app::kAppName, app::kAppVersion);

    eng::Director& director = eng::Director::instance();
    director.runWithScene(eng::Scene::create());

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    eng::FrameClock frames;
    auto nextFrame = start;
    while (!director.hasEnded()) {
        if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds) break;
        director.stepFrame(frames.nextDelta());
        nextFrame += std::chrono::microseconds(1'000'000 / frames.framesPerSecond());
        std::this_thread::sleep_until(nextFrame);
    }
    eng::Director::reset();
    eng::log("fin");
    return 0;
}
