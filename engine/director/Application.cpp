// The current application object.
#include "engine/director/Application.h"

namespace eng {

namespace {
// Remembers the application constructed last, and forgets it only when that same object is
// destroyed.
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace eng
