// The data folder's lock: an exclusive flock on a file in the folder, released when the game ends (the system
// releases it too when the process dies).
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/version.h"

namespace app {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

const char* DataFolderLock::fileName() {
    return "borvaluneta.lock";
}

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
    const auto cannotLock = [&](int reason) {
        error = "cannot lock the data folder " + folder + " (" + std::strerror(reason) +
                "); choose another folder with --data-dir DIR";
        return false;
    };
    const std::string path = folder + fileName();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return cannotLock(errno);
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK) return cannotLock(reason);
        error = std::string("another ") + kAppName + " is already running on the data folder " + folder +
                "; close it, or start this one on another folder with --data-dir DIR";
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace app
