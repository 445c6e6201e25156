// The desktop runner: the game in a 480 x 800 window, or headless. `borvaluneta --help` lists the options.
//
//   borvaluneta                                   a window
//   borvaluneta --headless --seconds 3 --screenshot shot.png
//   borvaluneta --server https://127.0.0.1:8443/peticion.php --data-dir /tmp/borvaluneta
#include <cstdio>
#include <string>

#include "app/AppInit.h"
#include "app/DataFolderLock.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/version.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    eng::log("%s %s", app::kAppName, app::kAppVersion);
    if (!app::configure(options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Before anything in the folder is read or written: one game per data folder.
    app::DataFolderLock lock;
    if (!lock.acquire(eng::FileUtils::getWritablePath(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    eng::Application* application = app::createApplication();
    const int status = app::run(options, *application);
    eng::log("fin");
    return status;
}
