// Exhausting the process's file descriptors for a test: a read that needs one then fails as on a phone at its
// descriptor limit.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace test {

// Every descriptor the process may have in use, until release (or the end of the scope).
class DescriptoresAgotados {
public:
    DescriptoresAgotados() {
        ::getrlimit(RLIMIT_NOFILE, &limite_);
        rlimit bajo = limite_;
        bajo.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &bajo);
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) break;
            abiertos_.push_back(fd);
        }
    }
    ~DescriptoresAgotados() { liberar(); }
    void liberar() {
        for (int fd : abiertos_) ::close(fd);
        abiertos_.clear();
        ::setrlimit(RLIMIT_NOFILE, &limite_);
    }

private:
    rlimit limite_{};
    std::vector<int> abiertos_;
};

}  // namespace test
