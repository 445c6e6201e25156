// Whether a node shows on the screen.
#pragma once

#include "engine/scene/Node.h"

namespace test {

// In the running scene; visible, and opacity above 0, itself and every parent; and at least partly inside the
// visible screen and the clipping rectangle of every clipping node above it (a list view's view).
bool seVe(const eng::Node* nodo);

}  // namespace test
