// The fixture of the new-match menu, the friend and rival lists, the user search and the friends and rivals
// menu: a signed-in player named "Ana", the server's replies as these screens read them, the envelope of every
// request, and the road a tap or the back key took.
#pragma once

#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "dialogs/Alertas.h"
#include "engine/base/Log.h"
#include "engine/widgets/ListView.h"
#include "tests/support/PantallaTest.h"

namespace test {

constexpr const char* NOMBRE_JUGADOR = "Ana";
constexpr const char* ACEPTADA = R"({"correcto":"true"})";
constexpr const char* REHUSADA = R"({"correcto":"false","mensaje":"error_servidor"})";

// One user of a list reply.
struct Usu {
    int id;
    std::string nombre;
    std::string idFB = "";
};

// An accepted reply carrying the list `lista` ("listaAmigosEncontrados", ...) of these users, their ids as
// numeric texts.
inline std::string listaUsuarios(const char* lista, const std::vector<Usu>& usuarios) {
    std::string json = std::string(R"({"correcto":"true",")") + lista + R"(":[)";
    for (size_t i = 0; i < usuarios.size(); ++i) {
        if (i) json += ",";
        json +=
            R"({"idUsuario":")" + std::to_string(usuarios[i].id) + R"(","nombre":")" + usuarios[i].nombre + '"';
        if (!usuarios[i].idFB.empty()) json += R"(,"idFB":")" + usuarios[i].idFB + '"';
        json += "}";
    }
    return json + "]}";
}

class ListasTest : public PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, NOMBRE_JUGADOR);
    }

    // The action's own members followed by the three that every request carries.
    static Cuerpo conSobre(Cuerpo cuerpo) {
        cuerpo.emplace_back("version", Constantes::VERSION_JUEGO);
        cuerpo.emplace_back("deviceID", "dispositivo-1");
        cuerpo.emplace_back("token", "sesion-1");
        return cuerpo;
    }

    std::vector<ScriptedHttp::Request> enviadas(const char* accion) const { return deAccion(*http, accion); }

    // The oldest game-server request still held (picture downloads go on transfers of their own).
    std::optional<ScriptedHttp::Request> pendiente() const {
        for (const ScriptedHttp::Request& r : http->requests())
            if (r.state == ScriptedHttp::State::Pending && r.url == Constantes::SERVER()) return r;
        return std::nullopt;
    }

    // Answers the oldest game-server request still held, or fails it, and lets the reply land.
    void responder(const std::string& cuerpo, std::source_location donde = std::source_location::current()) {
        const auto r = pendiente();
        if (!r) {
            ADD_FAILURE_AT(donde.file_name(), donde.line()) << "no request is waiting for a reply";
            return;
        }
        http->answer(r->index, cuerpo);
        aterrizar(donde);
    }
    void fallar(std::source_location donde = std::source_location::current()) {
        const auto r = pendiente();
        if (!r) {
            ADD_FAILURE_AT(donde.file_name(), donde.line()) << "no request is waiting for a reply";
            return;
        }
        http->fail(r->index);
        aterrizar(donde);
    }

    // Leaves the running screen for a bare scene and ends every request still held, so that the next screen's
    // requests start at once.
    void empezarDeNuevo() {
        abrirEscena(eng::Scene::create());
        soltarPendientes();
    }
    // Ends every request still held (as failed transfers), so that the next one starts at once; a request queued
    // behind one starts once that one's reply has landed.
    void soltarPendientes() {
        while (const auto r = http->firstPending()) {
            http->fail(r->index);
            aterrizar();
        }
    }

    // The screen layer of the running scene (null when there is none).
    eng::Node* capa() const {
        eng::Scene* escena = h.scene();
        return escena && !escena->getChildren().empty() ? escena->getChildren().front() : nullptr;
    }
    template <class T>
    T* abierta() const {
        return dynamic_cast<T*>(capa());
    }

    // A tap or the back key, from a clean log, so that the road it takes can be told.
    void tocar(const eng::Node* nodo) {
        eng::LogSink::instance().clear();
        h.tap(nodo);
    }
    void tocar(eng::Vec2 punto) {
        eng::LogSink::instance().clear();
        h.tap(punto);
    }
    void atras() {
        eng::LogSink::instance().clear();
        h.pressBack();
    }

    // The road to `pantalla` was taken: its screen runs now.
    ::testing::AssertionResult abrio(const std::string& pantalla) const {
        if (capa() && capa()->typeName() == pantalla) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no road to " << pantalla
               << " was taken; running: " << (capa() ? capa()->typeName() : std::string("nothing"));
    }
    // No road was taken: the same screen layer still runs, and no other scene is on its way.
    ::testing::AssertionResult sigue(const eng::Node* pantalla) const {
        if (capa() != pantalla) return ::testing::AssertionFailure() << "the screen was replaced";
        if (eng::Director::instance().getPendingScene())
            return ::testing::AssertionFailure() << "another scene is on its way";
        return ::testing::AssertionSuccess();
    }

    // The one-button alert on show: its text, or "" when no alert is up.
    std::string textoAlerta(const Alertas* p) const {
        if (!p->hayPopup || !p->ventanaAlerta) return "";
        for (eng::Label* l : Harness::findAllOfType<eng::Label>(p->ventanaAlerta))
            if (l->getString() != T("aceptar") && l->getString() != T("cancelar") && !l->getString().empty())
                return l->getString();
        return "";
    }
    // Closes the popup on show with its cancel (or only) button and waits until it is gone.
    void cerrarPopup(Alertas* p, std::source_location donde = std::source_location::current()) {
        if (!p->btCerrar) {
            ADD_FAILURE_AT(donde.file_name(), donde.line()) << "no popup with a close button is up";
            return;
        }
        asentarPopup(p, donde);
        h.tap(p->btCerrar);
        esperarCierre(p, donde);
    }
};

}  // namespace test
