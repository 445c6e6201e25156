// Two players on one local server: the game under test (B) and a second device (A) that speaks the protocol over
// loopback HTTPS. What A does reaches B's main screen by push, without a tap, and a notice that comes while B is
// away opens its match when B comes back.
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>

#include "app/Runner.h"
#include "app/Settings.h"
#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/PuentePlataforma.h"
#include "match/PantallaPartida.h"
#include "platform/DesktopJava.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

class PushTest : public test::ServidorReal {
protected:
    void SetUp() override {
        ServidorReal::SetUp();
        // The stand-in the runner installs, spacing its fetches by game time, so that the test clock drives them.
        platform::DesktopSettings ajustes = app::desktopSettings(app::Settings::shared());
        ASSERT_FALSE(ajustes.push.noticeUrl.empty());
        ajustes.push.clock = [] {
            return std::chrono::steady_clock::time_point(
                std::chrono::microseconds(eng::Director::instance().timeMicros()));
        };
        PuentePlataforma::setCapaJava(std::make_shared<platform::DesktopJava>(std::move(ajustes)));
        // As the splash stores it before the first sign-in.
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, platform::deviceId());
    }

    // Device A's request: the members, then the envelope of its own device and token.
    rapidjson::Document otroEquipo(const std::string& miembros) {
        httplib::SSLClient cliente("127.0.0.1", servidor->port());
        cliente.set_ca_cert_path(servidor->certificate().caBundle.c_str());
        cliente.enable_server_certificate_verification(true);
        const std::string cuerpo =
            "{" + miembros + R"(,"version":"2","deviceID":"equipo-a","token":")" + tokenA + "\"}";
        rapidjson::Document respuesta;
        auto r = cliente.Post("/peticion.php", cuerpo, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r && r->status == 200);
        if (r) respuesta.Parse(r->body.c_str());
        EXPECT_TRUE(respuesta.IsObject() && respuesta.HasMember("correcto") &&
                    std::string(respuesta["correcto"].GetString()) == "true")
            << (r ? r->body : "no answer");
        return respuesta;
    }
    std::string de(const char* miembro) const { return "\"" + std::string(miembro) + "\""; }

    std::string tokenA;
    std::string idA;
};

TEST_F(PushTest, WhatTheOtherDeviceDoesShowsOnTheMainScreenWithoutATapAndAwayOpensItsMatchOnReturn) {
    ASSERT_TRUE(entrarComoInvitado());
    const std::string idB = std::to_string(test::idUsuario());
    const rapidjson::Document a = otroEquipo(R"("accion":"crear_invitado","os":"android")");
    tokenA = a["token"].GetString();
    idA = std::to_string(a["idUsuario"].GetInt());

    // A invites B: the invitation shows on B's main screen by itself.
    PantallaPrincipal* p = principalConListas();
    ASSERT_NE(p, nullptr);
    const int listas = enviadas(Constantes::ACCION_DATOS_PRINCIPAL);
    const std::string id = otroEquipo(R"("idioma":"es","idUsuario":)" + idA +
                                      R"(,"nombre":"a","idJugador2":)" + idB + R"(,"accion":"partida_usuario")")
                               ["idPartida"]
                                   .GetString();
    const double desde = h.timeMicros() / 1e6;
    const auto invitada = hastaQue([&] { return filaDe(p->listadoPartidas, id) != nullptr; }, 3);
    ASSERT_TRUE(invitada) << "no push within 3 s of game time";
    EXPECT_LE(*invitada - desde, 3.0);
    EXPECT_EQ(enviadas(Constantes::ACCION_DATOS_PRINCIPAL), listas) << "no reload, no tap";
    captura("e2e_push_invitacion");

    // B accepts through its row; it is A's turn.
    tocarFila(p->listadoPartidas, filaDe(p->listadoPartidas, id));
    asentarPopup(p);
    ASSERT_NE(p->btConfirmar, nullptr);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    p = principalConListas();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(enServidor(id).turno, a["idUsuario"].GetInt());
    EXPECT_EQ(idsMiTurno(p).count(id), 0u);

    // A plays round 1: within 3 s of game time the match is on B's turn, without a tap or a reload.
    const int antes = enviadas(Constantes::ACCION_DATOS_PRINCIPAL);
    otroEquipo(R"("idPartida":")" + id + R"(","idUsuario":)" + idA + R"(,"ronda":1,"segundos":12,"accion":"toma_jugada")");
    const double movida = h.timeMicros() / 1e6;
    const auto vista = hastaQue([&] { return idsMiTurno(p).count(id) == 1; }, 3);
    ASSERT_TRUE(vista) << "A's move did not show within 3 s of game time";
    EXPECT_LE(*vista - movida, 3.0);
    EXPECT_EQ(enviadas(Constantes::ACCION_DATOS_PRINCIPAL), antes);
    EXPECT_EQ(pantalla<PantallaPrincipal>(), p) << "the same main screen, its lists refreshed";
    ASSERT_NE(filaDe(p->listadoPartidas, id), nullptr);
    captura("e2e_push_movida");

    // Away, A writes in the chat: coming back opens that match.
    auto* aplicacion = crearAplicacion();
    aplicacion->applicationDidEnterBackground();
    h.step(10);
    otroEquipo(R"("idUsuario":)" + idA + R"(,"texto":"te toca","esMio":1,"idAmigo":)" + idB +
               R"(,"accion":"guardar_chat_nuevo")");
    aplicacion->applicationWillEnterForeground();
    PantallaPartida* partida = nullptr;
    ASSERT_TRUE(hastaQue([&] { return (partida = pantalla<PantallaPartida>()) != nullptr; }, 3))
        << "the pending notice did not open its match";
    ASSERT_TRUE(hastaQue([&] { return partida->datosPartida && partida->datosPartida->idPartida == id; }, 5));
    captura("e2e_push_regreso");

    // On the match screen a notice is kept, not shown; the next return opens its match again.
    otroEquipo(R"("idUsuario":)" + idA + R"(,"idPartida":")" + id + R"(","accion":"ding")");
    h.advance(3);
    EXPECT_EQ(pantalla<PantallaPartida>(), partida);
    aplicacion->applicationDidEnterBackground();
    h.step(2);
    aplicacion->applicationWillEnterForeground();
    ASSERT_TRUE(hastaQue([&] {
        auto* otra = pantalla<PantallaPartida>();
        return otra && otra != partida;
    }, 3)) << "the bell's notice did not open its match";
}

}  // namespace
