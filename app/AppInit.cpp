// The app-init hook of the desktop runner. Until the game's application object is linked here, the runner
// starts the demo application.
#include "app/AppInit.h"

#include "app/DemoApplication.h"

namespace app {

std::unique_ptr<eng::Application> createApplication() {
    return std::make_unique<DemoApplication>();
}

}  // namespace app
