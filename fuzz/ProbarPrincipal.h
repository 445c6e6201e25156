// The fuzz entry of the main screen, shared by the libFuzzer target and the corpus test: the main screen opened
// on a server that answers every request with the same bytes (the "datos_principal" reply first), every page
// built by its Next arrow, each row tapped and each row button tapped with its confirmation cancelled or
// accepted, and the same bytes pushed as a refreshed match. Nothing may crash, overflow or leak; a page never
// holds more than 30 matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/system/OpenUrl.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/JavaLayer.h"
#include "tests/support/Harness.h"

namespace fuzz {

inline void exigirPrincipal(bool condicion) {
    if (!condicion) std::abort();
}

// A game server that answers every request at once with the same body; nothing else on the network answers.
class ServidorFijo : public eng::HttpTransport {
public:
    explicit ServidorFijo(std::string cuerpo) : cuerpo_(std::move(cuerpo)) {}
    void start(const eng::RefPtr<eng::HttpRequest>& request, std::function<void(eng::HttpResult)> done) override {
        eng::HttpResult r;
        if (request->url() == Constantes::SERVER()) {
            r.completed = true;
            r.status = 200;
            r.body = cuerpo_;
        } else {
            r.error = "sin red";
        }
        done(std::move(r));
    }

private:
    std::string cuerpo_;
};

// A Java layer with no ads to show; it can push a refreshed match.
class JavaSinPublicidad : public platform::JavaLayer {
public:
    void recibir(const std::string& jsonMensaje) override {
        if (jsonMensaje.find("\"mostrarPublicidadCompleta\"") != std::string::npos)
            replyLater("publicidadNoCargada", eng::Value());
    }
    void empujar(const std::string& datosPartida) const {
        reply(PantallaPrincipal::GRUPO_REFRESCAR, eng::ValueMap{{"datosPartida", datosPartida}});
    }
};

// Steps frames until the screen waits for nothing (no loading overlay, no popup closing), a bounded number.
template <class Pantalla>
void asentar(test::Harness& h, Pantalla* p, int maxFrames = 240) {
    for (int i = 0; i < maxFrames && (p->hayCargando || !p->dejamosPulsarPartida); ++i) h.step();
}

// Taps a node that is still on screen, scrolling its row into the list's view first.
inline void tocar(test::Harness& h, PantallaPrincipal* p, eng::Node* nodo) {
    if (!nodo || !nodo->isRunning()) return;
    eng::ListView* lista = p->listadoPartidas;
    for (eng::Node* n = nodo; lista && n; n = n->getParent())
        if (n->getParent() == lista->getInnerContainer()) {
            lista->setScrollOffset(lista->getInnerContainerSize().height - n->getBoundingBox().maxY());
            break;
        }
    h.tap(nodo);
    h.step();
}

// Answers what the tap opened: a confirmation is accepted when `aceptar`, else cancelled; any other popup (the
// chat, an alert, the other-game window) is closed with the back key.
template <class Pantalla>
void cerrarPopup(test::Harness& h, Pantalla* p, bool aceptar) {
    if (!p->hayPopup) return;
    if (p->btConfirmar && aceptar)
        h.tap(p->btConfirmar);
    else if (p->btCerrar)
        h.tap(p->btCerrar);
    else
        h.pressBack();
    h.advance(0.25);
    asentar(h, p);
}

// A fresh engine on the headless driver over the asset pack, a signed-in player whose full-screen ad is due, the
// server answering every request with `texto` and a Java layer with no ads: `visita(h, java)` runs in it, then
// everything is taken down again.
template <class Visita>
void conServidorFijo(const std::string& texto, const std::string& carpetaEscritura, const std::string& paquete,
                     Visita visita) {
    eng::runResetHooks();
    eng::LogSink::instance().capture(true, true);
    eng::FileUtils::setWritablePath(carpetaEscritura);
    eng::setOpenUrlHandler([](const std::string&) { return true; });
    {
        test::Harness h;
        eng::FileUtils::setAssetRoot(paquete);
        Aplicacion::prepararMotor();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "fuzz");
        BDLocal::setIntForKey("PUNTUAR_APP", 0);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
        eng::HttpClient::shared().setTransport(std::make_shared<ServidorFijo>(texto));
        auto java = std::make_shared<JavaSinPublicidad>();
        PuentePlataforma::setCapaJava(java);
        visita(h, *java);
        h.director().replaceScene(eng::Scene::create());
        h.step(2);
        eng::HttpClient::destroyShared();
    }
    eng::runResetHooks();
    eng::LogSink::instance().clear();
}

inline void probarPrincipal(const uint8_t* datos, size_t tamano, const std::string& carpetaEscritura,
                            const std::string& paquete) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    conServidorFijo(texto, carpetaEscritura, paquete, [&](test::Harness& h, JavaSinPublicidad& java) {
        // Held, so that the walk can tell when a tap left the main screen (a row opens its match).
        const eng::RefPtr<eng::Scene> escena(Pantallas::principal());
        exigirPrincipal(escena != nullptr);
        auto sigue = [&] { return h.scene() == escena.get(); };
        h.director().runWithScene(escena.get());
        auto* p = eng::nodeCast<PantallaPrincipal>(escena->getChildren()[0]);
        exigirPrincipal(p != nullptr);
        h.step();
        asentar(h, p);
        cerrarPopup(h, p, false);  // the rate prompt, a refusal's alert, an other game

        // Every page, each row and each of its buttons; the first confirmation of a page is accepted, which
        // reloads the lists from their first page, so the walk is bounded by taps and pages.
        int toques = 0;
        // No accepted list yet: no page at all.
        for (int pagina = 0; pagina < 12 && toques < 400 && sigue() && p->listadoPartidas; ++pagina) {
            std::vector<eng::RefPtr<eng::Node>> objetivos;
            // Not the new-match row: it leaves the screen for the new-match menu.
            const eng::Node* filaNueva = p->btNuevaPartida ? p->btNuevaPartida->getParent() : nullptr;
            for (eng::Node* item : p->listadoPartidas->getItems())
                if (item != filaNueva) objetivos.emplace_back(item);
            for (const auto* v : {&p->botonesTerminar, &p->botonesEliminar, &p->botonesEliminarAleatoria,
                                  &p->botonesRechazar, &p->botonesRejugar, &p->botonesChat})
                for (eng::Sprite* s : *v) objetivos.emplace_back(s);
            if (p->btBorrarTerminadas) objetivos.emplace_back(p->btBorrarTerminadas);
            size_t filas = 0;
            for (eng::Node* item : p->listadoPartidas->getItems())
                if (dynamic_cast<DatosPartida*>(item->getUserObject())) ++filas;
            exigirPrincipal(filas <= static_cast<size_t>(PantallaPrincipal::PARTIDAS_POR_PAGINA));

            bool aceptada = false;
            for (const auto& objetivo : objetivos) {
                if (++toques > 400) break;
                tocar(h, p, objetivo.get());
                if (!sigue()) break;
                const bool aceptar = !aceptada && p->btConfirmar != nullptr;
                aceptada = aceptada || aceptar;
                cerrarPopup(h, p, aceptar);
                asentar(h, p);
                cerrarPopup(h, p, false);
            }
            if (!sigue() || !p->btSiguiente->isVisible()) break;
            tocar(h, p, p->btSiguiente);
            cerrarPopup(h, p, false);
        }

        // The same bytes as a pushed match, then the first page again by the refresh button.
        if (sigue()) {
            java.empujar(texto);
            h.step(2);
            cerrarPopup(h, p, false);
            tocar(h, p, p->btRefrescar);
            asentar(h, p);
        }
    });
}

}  // namespace fuzz
