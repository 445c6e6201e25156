// The name and version the desktop runner reports.
#include "app/version.h"

namespace app {
const char* const kAppName = "borvaLuneta";
const char* const kAppVersion = "0.1";
}  // namespace app
