// The name and version the desktop runner reports.
#pragma once

namespace app {
extern const char* const kAppName;
extern const char* const kAppVersion;
}  // namespace app
