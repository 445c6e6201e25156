// The fixture of the match screen tests, on the screen fixture: a signed-in player, a match record to open the
// screen on, server replies carrying a match, and the check of a request made on a match bean.
#pragma once

#include <rapidjson/document.h>

#include <source_location>
#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/DatosPartida.h"
#include "core/JugadaGuardada.h"
#include "engine/base/Log.h"
#include "lobby/PantallaPrincipal.h"
#include "match/PantallaPartida.h"
#include "tests/support/PantallaTest.h"
#include "tests/support/PartidaAbierta.h"

namespace test {

constexpr const char* PARTIDA = "p-55";
constexpr int CONTRINCANTE = 977;

// An accepted reply carrying a match: the members given (JSON text without braces) after the envelope.
inline std::string conPartida(const std::string& miembros, const char* mensaje = "ok") {
    return std::string(R"({"correcto":"true","mensaje":")") + mensaje + "\"," + miembros + "}";
}
// The match of `conPartida` as the server describes a started match on my turn in round `ronda`.
inline std::string miembrosPartida(const char* id = PARTIDA, int estado = 1, int tuturno = 1, int ronda = 2,
                                   int ganador = -1) {
    return std::string(R"("idPartida":")") + id + R"(","estado":")" + std::to_string(estado) + R"(","ganador":)" +
           std::to_string(ganador) + R"(,"tuturno":)" + std::to_string(tuturno) + R"(,"ronda":)" +
           std::to_string(ronda) +
           R"(,"idContrincante":"977","nombreContrincante":"Begoña","jugador2":{},)"
           R"("segundos1":["12","7","0","0"],"segundos2":["9","15","20","0"],"minijuegos":["5","3","1","6"])";
}
inline std::string rechazada(const char* mensaje) {
    return std::string(R"({"correcto":"false","mensaje":")") + mensaje + "\"}";
}

// A request made on a match bean: its four match lists empty, the rest exactly these members in this order,
// then the envelope.
inline void esperarPeticionPartida(const ScriptedHttp::Request& r, Cuerpo cuerpo,
                                   std::source_location donde = std::source_location::current()) {
    const ::testing::ScopedTrace traza(donde.file_name(), static_cast<int>(donde.line()),
                                       "esperarPeticionPartida");
    rapidjson::Document d = r.json();
    ASSERT_TRUE(d.IsObject()) << r.body;
    for (const char* lista :
         {"listaJugadasMias", "listaJugadasOtro", "listaJugadasPendientes", "listaJugadasTerminadas"}) {
        auto it = d.FindMember(lista);
        ASSERT_NE(it, d.MemberEnd()) << lista;
        EXPECT_TRUE(it->value.IsArray() && it->value.Empty()) << lista;
        d.EraseMember(it);
    }
    ScriptedHttp::Request resto = r;
    resto.body = CamposJson::escribir(d);
    cuerpo.insert(cuerpo.end(), {{"version", "2"}, {"deviceID", "dispositivo-1"}, {"token", "sesion-1"}});
    esperarCuerpo(resto, cuerpo, donde);
}
// The same for a request made on a user bean (no lists).
inline void esperarPeticionUsuario(const ScriptedHttp::Request& r, Cuerpo cuerpo,
                                   std::source_location donde = std::source_location::current()) {
    cuerpo.insert(cuerpo.end(), {{"version", "2"}, {"deviceID", "dispositivo-1"}, {"token", "sesion-1"}});
    esperarCuerpo(r, cuerpo, donde);
}

class PartidaTest : public PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "Lucía");
        // Far from an ad unless a test says otherwise: the first opening makes the counter 1.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
    }

    // A started match on my turn in round 2: minigames 5, 3, 1, 6; my seconds 12, 7; the opponent's 9, 15, 20.
    static eng::RefPtr<DatosPartida> registro(int estado = 1, int tuturno = 1, int ronda = 2, int ganador = -1) {
        auto d = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
        d->idPartida = PARTIDA;
        d->estado = estado;
        d->tuturno = tuturno;
        d->ronda = ronda;
        d->ganador = ganador;
        d->idContrincante = CONTRINCANTE;
        d->nombreContrincante = "Begoña";
        d->segundos1 = {"12", "7", "0", "0"};
        d->segundos2 = {"9", "15", "20", "0"};
        d->minijuegos = {"5", "3", "1", "6"};
        d->aciertos = 18;
        d->fallos = 6;
        d->aciertosCon = 15;
        d->fallosCon = 9;
        d->ordenPublicidad = "orden-3";
        return d;
    }

    // Opens the screen on the record (past the frame that runs its scene).
    PantallaPartida* abrirPartida(const eng::RefPtr<DatosPartida>& d, bool venimosTablero = false) {
        pantalla = abrir<PantallaPartida>(d.get(), venimosTablero);
        return pantalla;
    }

    // The requests of that action, in the order sent.
    std::vector<ScriptedHttp::Request> peticiones(const char* accion) const { return deAccion(*http, accion); }
    // Answers the last request started, and lets the reply land.
    void responderUltima(const std::string& cuerpo) {
        ASSERT_GT(http->count(), 0u);
        http->answer(http->count() - 1, cuerpo);
        aterrizar();
    }
    void fallarUltima() {
        ASSERT_GT(http->count(), 0u);
        http->fail(http->count() - 1);
        aterrizar();
    }

    static bool registrado(const std::string& linea) { return eng::LogSink::instance().contains(linea); }
    // The main screen is running (within a second).
    bool enPrincipal() {
        return hastaQue([&] { return h.find([](eng::Node* n) { return eng::nodeCast<PantallaPrincipal>(n); }); },
                        1)
            .has_value();
    }
    // The text of a label of the screen, "" when the screen has no such label.
    static std::string textoDe(const eng::Label* label) { return label ? label->getString() : ""; }

    PantallaPartida* pantalla = nullptr;
};

}  // namespace test
