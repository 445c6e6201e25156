// The fixture of the round tests, on the screen fixture: a signed-in player, the application object (for trips
// to the background), a match to play, and the test round or board running in its scene.
#pragma once

#include <rapidjson/document.h>

#include <source_location>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/DatosPartida.h"
#include "core/JugadaGuardada.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "tests/support/PantallaTest.h"
#include "tests/support/PartidaAbierta.h"
#include "tests/support/RondaPrueba.h"

namespace test {

constexpr const char* ID_PARTIDA = "p-31";
constexpr int RONDA = 2;

// An accepted play reply: the match object after the play, as the server sends it.
inline std::string partidaAceptada(const char* idPartida = ID_PARTIDA) {
    return std::string(R"({"correcto":"true","mensaje":"ok","idPartida":")") + idPartida +
           R"(","estado":"1","tuturno":0,"ronda":"3","nombreContrincante":"Ana","jugador2":{}})";
}
inline std::string rechazo(const char* mensaje) {
    return std::string(R"({"correcto":"false","mensaje":")") + mensaje + "\"}";
}

// A rosco request member by member, in order.
inline void esperarRosco(const ScriptedHttp::Request& r, int aciertos, int fallos, const char* accion,
                         const char* token = "sesion-1",
                         std::source_location donde = std::source_location::current()) {
    esperarCuerpo(r,
                  {{"idPartida", ID_PARTIDA},
                   {"idUsuario", ID_JUGADOR},
                   {"aciertos", aciertos},
                   {"fallos", fallos},
                   {"ronda", 5},
                   {"accion", accion},
                   {"version", "2"},
                   {"deviceID", "dispositivo-1"},
                   {"token", token}},
                  donde);
}

// A "toma_jugada" text member by member, in order.
inline void esperarJugada(const ScriptedHttp::Request& r, int segundos, const char* token = "sesion-1",
                          std::source_location donde = std::source_location::current()) {
    esperarCuerpo(r,
                  {{"idPartida", ID_PARTIDA},
                   {"idUsuario", ID_JUGADOR},
                   {"ronda", RONDA},
                   {"segundos", segundos},
                   {"accion", "toma_jugada"},
                   {"version", "2"},
                   {"deviceID", "dispositivo-1"},
                   {"token", token}},
                  donde);
}

// A list of questions on these words, question k defined as "Definicion k".
inline void ponerPreguntas(eng::RefVector<Pregunta>& lista, const std::vector<std::string>& palabras) {
    lista.clear();
    for (size_t k = 0; k < palabras.size(); ++k) {
        const auto p = eng::RefPtr<Pregunta>::adopt(
            new Pregunta(static_cast<int>(k), "a", "Definicion " + std::to_string(k), palabras[k], 1));
        lista.pushBack(p.get());
    }
}

class RondaTest : public PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        partida = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
        partida->idPartida = ID_PARTIDA;
        partida->ronda = RONDA;
    }

    // Runs a new test round of that form on the match; the round's layer.
    RondaPrueba* abrirRonda(RondaPrueba::Forma forma = {}) {
        ronda = abrir<RondaPrueba>(partida.get(), forma);
        return ronda;
    }
    // A board as the rosco board sets itself up: keyboard with the delete key at 75, 180 s.
    RondaPrueba* abrirTablero(bool solo = false) {
        RondaPrueba::Forma forma;
        forma.numJuego = -1;
        forma.conTeclado = forma.conBorrar = true;
        forma.desplazamientoY = 75;
        forma.tiempo = 180;
        forma.jugarSolo = solo;
        return abrirRonda(forma);
    }

    // The play requests of that action, in the order sent.
    std::vector<ScriptedHttp::Request> jugadas(const char* accion = "toma_jugada") const {
        return deAccion(*http, accion);
    }
    // Answers the last request started, and lets the reply land.
    void responderUltima(const std::string& cuerpo) {
        ASSERT_GT(http->count(), 0u);
        http->answer(http->count() - 1, cuerpo);
        aterrizar();
    }

    // The match screen of the match the round went back to, once its scene runs (the round is gone then);
    // null when it does not come within a second.
    PantallaPartida* vueltaAPartida(const char* idPartida = ID_PARTIDA) {
        hastaQue([&] { return partidaAbierta(idPartida) != nullptr; }, 1);
        return partidaAbierta(idPartida);
    }

    // The accepted play's end popup shows the seconds; its button takes the road back to the match screen.
    void aceptarFinDeRonda(MiniJuego_0_BASE* r, int segundos,
                           std::source_location donde = std::source_location::current()) {
        const ::testing::ScopedTrace traza(donde.file_name(), static_cast<int>(donde.line()), "aceptarFinDeRonda");
        EXPECT_TRUE(r->hayPopup);
        EXPECT_NE(h.findByText(r->ventanaAlerta,
                               "Mini juego acabado, has conseguido ¡" + std::to_string(segundos) + " segundos!"),
                  nullptr);
        h.advance(0.4);
        eng::Sprite* boton = h.findByImage(r->ventanaAlerta, "bt_verde.png");
        ASSERT_NE(boton, nullptr);
        const std::string id = r->datosPartida->idPartida;
        h.tap(boton);  // the round's scene goes at the end of this frame
        EXPECT_NE(vueltaAPartida(id.c_str()), nullptr);
    }

    // The round's play went out once, with these seconds, and was accepted: then as aceptarFinDeRonda.
    void aceptarJugadaYVolver(int segundos, std::source_location donde = std::source_location::current()) {
        const ::testing::ScopedTrace traza(donde.file_name(), static_cast<int>(donde.line()), "aceptarJugadaYVolver");
        ASSERT_EQ(jugadas().size(), 1u);
        esperarJugada(jugadas()[0], segundos);
        responderUltima(partidaAceptada());
        auto* r = Harness::findType<MiniJuego_0_BASE>(h.scene());
        ASSERT_NE(r, nullptr);
        aceptarFinDeRonda(r, segundos, donde);
    }
    // The process-wide generator gives 0, 1, 2, ... from now on.
    static void azarEnOrden() {
        eng::setRandomSource([n = 0]() mutable { return n++; });
    }

    // The player goes to the background for this many seconds and comes back.
    void salirYVolver(int segundos) {
        app->applicationDidEnterBackground();
        h.setWallClock(h.wallClock() + segundos);
        app->applicationWillEnterForeground();
        h.step();
    }

    // The saved play of the match as JSON, and one of its integer members (-1 when none).
    static rapidjson::Document guardada(const char* idPartida = ID_PARTIDA) {
        rapidjson::Document d;
        d.Parse(JugadaGuardada::leer(idPartida).c_str());
        return d;
    }
    static int enteroGuardado(const char* miembro) {
        const rapidjson::Document d = guardada();
        return d.IsObject() && d.HasMember(miembro) && d[miembro].IsInt() ? d[miembro].GetInt() : -1;
    }

    static bool registrado(const std::string& linea) { return eng::LogSink::instance().contains(linea); }

    Aplicacion* app = crearAplicacion();
    eng::RefPtr<DatosPartida> partida;
    RondaPrueba* ronda = nullptr;
};

}  // namespace test
