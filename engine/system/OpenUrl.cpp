// openUrl through posix_spawnp("xdg-open"); the child is reaped on a detached thread.
#include "engine/system/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"

extern char** environ;

namespace eng {

namespace {

OpenUrlHandler& handler() {
    static OpenUrlHandler h;
    return h;
}

const bool kResetRegistered = addResetHook([] { handler() = nullptr; });

bool spawnOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        log("cannot run xdg-open: %s", std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool openUrl(const std::string& url) {
    // An argument starting with '-' would be read as an option of the opener.
    if (url.empty() || url[0] == '-') {
        log("not a link to open: \"%s\"", url.c_str());
        return false;
    }
    if (handler()) return handler()(url);
    return spawnOpener(url);
}

void setOpenUrlHandler(OpenUrlHandler h) {
    handler() = std::move(h);
}

}  // namespace eng
