// The screen test fixture.
#include "tests/support/PantallaTest.h"

#include <cmath>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/UtilidadesServidor.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/GameTime.h"
#include "tests/support/Screenshot.h"

namespace test {

namespace {
// Longer than any chain of replies a screen waits on.
constexpr int kFramesAterrizar = 600;
// The harness's frames.
constexpr int kFramesPorSegundo = 60;
}  // namespace

// The scripted Java, HTTP and audio layers are member initialisers of the fixture, so they are in
// place before this runs. The asset root is set ahead of prepararMotor, and the log is captured
// last, so faltanEnElPaquete has lines to search.
void PantallaTest::SetUp() {
    eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
    Aplicacion::prepararMotor();
    eng::LogSink::instance().capture(true, true);
}

void PantallaTest::iniciarSesion() {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, ID_JUGADOR);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-1");
}

std::string PantallaTest::T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

eng::Scene* PantallaTest::abrirEscena(eng::Scene* escena, std::source_location donde) {
    if (!escena) {
        // ADD_FAILURE_AT is non-fatal and reports at the caller's own line, taken from the
        // defaulted `donde`; the test goes on, hence the explicit null return.
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << "no scene to open";
        return nullptr;
    }
    // Holds a reference across the frames stepped below, so the pointer compared with the running
    // scene stays valid even if the director lets go of it meanwhile.
    const eng::RefPtr<eng::Scene> retenida(escena);
    if (h.scene())
        h.director().replaceScene(escena);
    else
        h.director().runWithScene(escena);
    // hastaQue tests its condition before any frame, so this step is what guarantees that at least
    // one is run.
    h.step();
    if (!hastaQue([&] { return h.scene() == escena; })) {
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
            << "the scene never became the running one";
        return nullptr;
    }
    return escena;
}

// An empty queue alone does not allow the early return: the reply count must also equal the one
// last landed, since an answer may have left the queue and still be waiting in an action.
void PantallaTest::aterrizar(std::source_location donde) {
    eng::MainThreadQueue& cola = eng::MainThreadQueue::instance();
    // Replies and bridge answers travel through the main-thread queue; the bridge then hands each answer to
    // its screen in an action, in the frame after. So: settled once a frame began and ended with the queue
    // empty (its actions ran what the tasks before it queued, and queued nothing more).
    if (cola.pendingCount() == 0 && java->replyCount() == respuestasAterrizadas_) return;
    for (int i = 0; i < kFramesAterrizar; ++i) {
        // With one task queued, frame 1 starts non-empty and cannot count; if frame 2 starts and
        // ends empty, the call returns after two frames.
        const bool vacia = cola.pendingCount() == 0;
        h.step();
        if (vacia && cola.pendingCount() == 0) {
            respuestasAterrizadas_ = java->replyCount();
            return;
        }
    }
    ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
        << "what is in flight never landed: after " << kFramesAterrizar << " frames " << cola.pendingCount()
        << " main-thread task(s) are still queued";
}

void PantallaTest::asentarPopup(const Alertas* pantalla, std::source_location donde) {
    const bool asentada =
        pantalla && hastaQue([pantalla] {
                        // Read afresh at each check, as the window can go away while frames pass;
                        // no window counts as settled.
                        const eng::Layer* v = pantalla->ventanaAlerta;
                        // Both tests are needed: an overshooting window can cross its place with
                        // the action still running, and one at rest elsewhere has no action
                        // either.
                        return !v || (v->getNumberOfRunningActions() == 0 && v->getPosition() == eng::Vec2(0, 0));
                    }).has_value();
    if (!asentada)
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << "the popup window never settled";
}

void PantallaTest::esperarCierre(const Alertas* pantalla, std::source_location donde) {
    if (!pantalla || !hastaQue([pantalla] { return !pantalla->hayPopup; }))
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << "the popup stayed up";
}

// The condition is tested before the limits, so one that first holds on the last allowed frame
// still succeeds. Test the result with has_value: a time of 0.0 is a success too.
std::optional<double> PantallaTest::hastaQue(const std::function<bool()>& cond, double maxSegundos) {
    const int64_t limite = h.timeMicros() + static_cast<int64_t>(std::llround(maxSegundos * 1e6));
    // While paused game time stands still: bound the loop by the frames such a span takes as well.
    const int64_t maxFrames = static_cast<int64_t>(std::ceil(maxSegundos * kFramesPorSegundo)) + 1;
    for (int64_t i = 0;; ++i) {
        if (cond()) return ahora();
        if (i >= maxFrames || h.timeMicros() >= limite) return std::nullopt;
        h.step();
    }
}

std::vector<std::string> PantallaTest::faltanEnElPaquete() {
    std::vector<std::string> faltan;
    // Matching is by exact substring, so these texts must follow the wording of the log messages;
    // a reworded message would no longer be found. Repeated lines are kept.
    for (const std::string& linea : eng::LogSink::instance().lines())
        for (const char* aviso :
             {"TextureCache: no image file", "Sprite: no sprite frame", "no exite la imagen", "Label: no usable font file"})
            if (linea.find(aviso) != std::string::npos) faltan.push_back(linea);
    return faltan;
}

void PantallaTest::esperarPeticion(std::source_location donde) {
    if (!hastaQue([&] { return http->pendingCount() > 0; }, Utilidades::CICLO_REENVIOS + 1))
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << "no request came";
}

void PantallaTest::dejarReenviar() {
    // The result is dropped, so running out of time does not fail the test.
    hastaQue(
        [&] {
            // Searched again at every check, so screens opened or closed meanwhile are accounted
            // for; with none present the wait ends at once.
            for (Alertas* pantalla : h.findAllOfType<Alertas>())
                if (pantalla->getActionByTag(Utilidades::TAG_REENVIO)) return false;
            return true;
        },
        Utilidades::CICLO_REENVIOS + 1);
}

double PantallaTest::ahora() const {
    return gameSeconds();
}

void PantallaTest::captura(const std::string& nombre, std::source_location donde) {
    if (saveScreenshot(nombre, donde).empty())
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << "no screenshot saved for " << nombre;
}

}  // namespace test
