// The desktop runner.
#include <cstdio>

#include "app/version.h"

int main() {
    std::printf("%s %s\n", app::kAppName, app::kAppVersion);
    return 0;
}
