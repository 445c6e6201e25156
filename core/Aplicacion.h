// The one application object: GL context attributes, launch (view, lookup folders, first-run defaults, first
// scene), and the trips to the background and back with the rule against pausing a timed round.
#pragma once

#include <cstdint>

#include "engine/director/Application.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

class Aplicacion : public eng::Application {
public:
    // What coming back to the foreground does.
    enum class Regreso {
        Nada,             // nobody signed in, or a Facebook log-in runs
        RondaSinTrampa,   // back to a round within 5 seconds
        RondaAbandonada,  // back to a round after more than 5 seconds: the round was left
        Notificacion,     // any other screen: ask for a pending notification
    };
    static Regreso decidirRegreso(int idUsuario, bool logandoFb, int tagEscena, int64_t horaB, int64_t ahora);

    // The launch without its first scene: the view with its design surface, content scale, lookup folders and
    // first-run defaults.
    static void prepararMotor();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The engine's app-init hook: creates the application object, replacing and deleting any earlier one.
Aplicacion* crearAplicacion();

// What coming back does to the running scene once the resume rule has decided: a round left reports its saved
// play, any other screen asks for a pending notification; nothing for the other verdicts. Defined with the
// screens, above the subsystems (screens/Regreso.cpp).
void atenderRegreso(Aplicacion::Regreso regreso, eng::Scene* escena);
