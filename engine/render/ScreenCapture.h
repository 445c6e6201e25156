// Screen capture: the frame being drawn saved as a PNG file, with a (success, path) callback on the main thread.
#pragma once

#include <functional>
#include <string>

namespace eng {

using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

// Saves the frame of the running scene to `filename`; a relative name is put in the writable folder. With an
// SDL renderer attached to the director the capture is of the frame drawn at the end of this frame; without one
// the running scene is drawn offscreen at once. Either way `callback` runs on the main thread in a later frame
// (bind it weakly, bindWeak, when it reaches a node that may be gone by then).
void captureScreen(CaptureCallback callback, const std::string& filename);

}  // namespace eng
