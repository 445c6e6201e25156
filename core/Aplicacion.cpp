// Launch, background and foreground of the application.
#include "core/Aplicacion.h"

#include <limits>
#include <memory>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/Etiquetas.h"
#include "core/Pantallas.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/base/Seams.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"

namespace {

// Sets up the engine at launch and decides what a return to the foreground means. Launch runs
// prepararMotor before asking for the first scene, so the view, lookup folders and stored defaults
// are ready by then. Going to the background stores the wall-clock time through BDLocal. Coming
// back reads it, has decidirRegreso weigh it with the user id and the running scene's tag, and
// passes the verdict to atenderRegreso.
constexpr float kAncho = 480;
constexpr float kAlto = 800;
constexpr const char* kHoraBackground = "HORA_B";

// A function-local static is built on first use, so the pointer exists for its callers whatever
// the order of static initialization.
std::unique_ptr<Aplicacion>& aplicacion() {
    static std::unique_ptr<Aplicacion> app;
    return app;
}
const bool kResetRegistrado = eng::addResetHook([] {
    aplicacion().reset();
});

}  // namespace

Aplicacion* crearAplicacion() {
    (void)kResetRegistrado;
    // Destroys the earlier object first; the assignment alone would build the new one while the
    // old still lived.
    aplicacion().reset();
    aplicacion() = std::make_unique<Aplicacion>();
    return aplicacion().get();
}

void Aplicacion::initGLContextAttrs() { eng::Application::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }

void Aplicacion::prepararMotor() {
    eng::Director& director = eng::Director::instance();
    // A view already set is kept, while the settings below are applied again on each call.
    if (!director.getView()) director.setView(eng::View::create("borvaLuneta", eng::Rect(0, 0, kAncho, kAlto)));
    director.setContentScaleFactor(1.0f);
    director.getView()->setDesignResolutionSize(kAncho, kAlto, eng::ResolutionPolicy::ExactFit);
    eng::FileUtils::setSearchPaths({"img", "img/juego1", "img/juego2", "img/juego3", "img/juego4", "img/juego5",
                                    "img/juego6", "img/letras_tablero", "fonts"});
    BDLocal::guardarValoresIniciales();
}

bool Aplicacion::applicationDidFinishLaunching() {
    prepararMotor();
    eng::Scene* primera = Pantallas::splash();
    // Without a splash, an empty scene gives the director something to run.
    eng::Director::instance().runWithScene(primera ? primera : eng::Scene::create());
    return true;
}

void Aplicacion::applicationDidEnterBackground() {
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    director.pause();
    // Kept as decimal text, as an int would be, but without the 2038 limit.
    BDLocal::setStringForKey(kHoraBackground, std::to_string(eng::wallClockSeconds()));
}

Aplicacion::Regreso Aplicacion::decidirRegreso(int idUsuario, bool logandoFb, int tagEscena, int64_t horaB,
                                               int64_t ahora) {
    // An id never written reads -1 and the first-run default is 0, so both count as nobody signed
    // in.
    if (idUsuario <= 0 || logandoFb) return Regreso::Nada;
    if (tagEscena != TAG_ESCENA_JUEGO) return Regreso::Notificacion;
    // More than 5 whole seconds away; exactly 5 is allowed. A stored time within 5 of the limit is never away
    // (and would overflow).
    const bool lejos = horaB <= std::numeric_limits<int64_t>::max() - 5 && horaB + 5 < ahora;
    // With horaB 100, ahora 105 gives 105 < 105, false, so RondaSinTrampa; ahora 106 gives
    // RondaAbandonada. A clock set back also gives RondaSinTrampa.
    return lejos ? Regreso::RondaAbandonada : Regreso::RondaSinTrampa;
}

void Aplicacion::applicationWillEnterForeground() {
    eng::log("ForeGround");
    eng::Director& director = eng::Director::instance();
    // Undoes the pause and the stop before any verdict, because the Nada case returns early and
    // the game must run then too.
    director.resume();
    director.startAnimation();

    eng::Scene* escena = director.getRunningScene();
    const int64_t horaB = CamposJson::leerEntero(BDLocal::getStringForKey(kHoraBackground));
    const int64_t ahora = eng::wallClockSeconds();
    const Regreso regreso = decidirRegreso(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO),
                                           Constantes::LOGANDO_FB, escena ? escena->getTag() : -1, horaB, ahora);
    switch (regreso) {
        case Regreso::Nada: return;
        case Regreso::RondaSinTrampa:
        case Regreso::RondaAbandonada:
            eng::log("trampas = %d (antes %lld ahora %lld)", regreso == Regreso::RondaAbandonada ? 1 : 0,
                     static_cast<long long>(horaB), static_cast<long long>(ahora));
            break;
        case Regreso::Notificacion:
            eng::log("No Es tablero");
            break;
    }
    atenderRegreso(regreso, escena);
}
