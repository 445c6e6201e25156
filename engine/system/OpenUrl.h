// Opening a link in the desktop's browser. Tests install a handler that records the links instead.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Runs `xdg-open URL` (the URL is one argument, no shell in between) without waiting for it; false when the URL
// is empty, starts with '-', or the program could not be started (logged).
bool openUrl(const std::string& url);
// Replaces what openUrl does; an empty handler goes back to xdg-open. The reset hook clears it.
using OpenUrlHandler = std::function<bool(const std::string& url)>;
void setOpenUrlHandler(OpenUrlHandler handler);

}  // namespace eng
