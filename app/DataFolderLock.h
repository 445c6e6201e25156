// The lock a desktop game holds on its writable folder for as long as it runs, so that two games never share one
// local store: the second one to start on a folder is refused.
#pragma once

#include <string>

namespace app {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The lock file's name inside the folder.
    static const char* fileName();
    // Takes the lock on `folder` (ending in '/'); false, with a message for the player in `error`, when another
    // game holds it or the folder cannot be locked.
    bool acquire(const std::string& folder, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace app
