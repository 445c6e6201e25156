// The fuzz entry of the match screen, shared by the libFuzzer target and the corpus test: the same bytes as the
// server's every reply ("info_partida" first on the id entry) and as the match record of the record entry (with
// and without a saved play pending), the screen built, each of its buttons tapped, its popups confirmed or
// closed, then back. Nothing may crash, overflow or leak; the screen keeps its state label after a full build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/JugadaGuardada.h"
#include "core/Partidas.h"
#include "fuzz/ProbarPrincipal.h"
#include "match/PantallaPartida.h"

namespace fuzz {

// One visit of the screen in `escena`: every button once while the screen is still the running one, each
// popup it opens answered, then back.
inline void recorrerPartida(test::Harness& h, eng::Scene* escena) {
    const eng::RefPtr<eng::Scene> sujeta(escena);
    h.director().replaceScene(escena);
    h.step();
    auto* p = escena->getChildren().empty() ? nullptr : eng::nodeCast<PantallaPartida>(escena->getChildren()[0]);
    exigirPrincipal(p != nullptr);
    auto sigue = [&] { return h.scene() == escena; };
    asentar(h, p);
    exigirPrincipal(!p->btJugar || p->labelEstado);
    cerrarPopup(h, p, true);
    asentar(h, p);

    for (int vuelta = 0; vuelta < 2 && sigue(); ++vuelta) {
        const std::vector<eng::Node*> botones{p->btSonido,    p->btAmigo,     p->btCampana, p->btChat,
                                              p->btCompartir, p->btRefrescar, p->btJugar};
        for (eng::Node* boton : botones) {
            if (!sigue()) break;
            const eng::RefPtr<eng::Node> objetivo(boton);
            if (!boton || !boton->isRunning()) continue;
            h.tap(boton);
            h.step();
            if (!sigue()) break;
            asentar(h, p);
            cerrarPopup(h, p, vuelta == 0);
            asentar(h, p);
            cerrarPopup(h, p, false);
        }
    }
    if (sigue()) {
        h.pressBack();
        h.step(2);
    }
}

inline void probarPartida(const uint8_t* datos, size_t tamano, const std::string& carpetaEscritura,
                          const std::string& paquete) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    conServidorFijo(texto, carpetaEscritura, paquete, [&](test::Harness& h, JavaSinPublicidad&) {
        h.director().runWithScene(eng::Scene::create());

        // The id entry: the bytes are the match.
        recorrerPartida(h, Pantallas::partida("p-fuzz"));

        // The record entry: the bytes read as a match record, then with its saved play pending.
        auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
        bean->deserialize(texto.c_str());
        auto registro = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(bean->documento()));
        for (bool pendiente : {false, true}) {
            if (pendiente) {
                auto jugada = eng::RefPtr<BaseBean>::adopt(new BaseBean());
                jugada->anadirTexto("idPartida", registro->idPartida);
                jugada->setAccion("toma_jugada");
                JugadaGuardada::guardar(registro->idPartida, jugada->serialize());
            }
            eng::Scene* escena = Pantallas::partida(registro.get(), pendiente);
            exigirPrincipal(escena != nullptr);
            recorrerPartida(h, escena);
        }
    });
}

}  // namespace fuzz
