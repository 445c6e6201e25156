// The app-init hook of the desktop runner.
#include "app/AppInit.h"

#include "core/Aplicacion.h"

namespace app {

eng::Application* createApplication() { return crearAplicacion(); }

}  // namespace app
