// The server's fault switches against the screens: a dropped connection, a reply past the time-out, a reply that
// is no JSON and a refusal, during a minigame's report, the rosco's and the guest sign-in; and a token renewal
// between a round's saved play and its sending. The client resends and recovers, or alerts with a way out, and
// no play is lost: the server ends up with every round played.
#include <functional>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/JugadaGuardada.h"
#include "core/Pantallas.h"
#include "account/PantallaEntrada.h"
#include "lobby/PantallaNuevaPartida.h"
#include "match/PantallaPartida.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

struct Caso {
    const char* nombre;
    srv::FaultKind tipo;
    int64_t retrasoMs;  // past the client's read time-out
    const char* mensaje;
};

// Each fault once: the game resends and the next request goes through.
const std::vector<Caso> UNA_VEZ = {
    {"drop", srv::FaultKind::Drop, 0, ""},
    {"delay", srv::FaultKind::Delay, 1500, ""},
    {"garbage", srv::FaultKind::Garbage, 0, ""},
    {"refuse", srv::FaultKind::Refuse, 0, "error_peticion"},
};

class FallosTest : public test::ServidorReal {
protected:
    void fallar(const Caso& c, const char* accion, int veces = 1) {
        servidor->setFault({c.tipo, c.retrasoMs, c.mensaje, veces, accion});
    }
    void sinFallos() { servidor->setFault({}); }

    // A signed-in guest with a new random match taken by a robot: the record of its first round.
    eng::RefPtr<DatosPartida> nuevaPartida() {
        const std::string id = partidaAleatoria();
        EXPECT_FALSE(id.empty());
        return id.empty() ? eng::RefPtr<DatosPartida>() : leerPartida(id);
    }

    // A guest signed in, a new match, and its first round open through its road; `id` the match's.
    MiniJuego_0_BASE* primeraRonda(std::string& id) {
        if (!entrarComoInvitado()) return nullptr;
        auto datos = nuevaPartida();
        if (!datos) return nullptr;
        id = datos->idPartida;
        return abrirMinijuego(datos.get());
    }

    // The screen's one-button alert shows the text of this key; its button is tapped (the screen may be gone
    // after it).
    void cerrarAlertaCon(Alertas* pantalla, const char* clave) {
        asentarPopup(pantalla);
        EXPECT_TRUE(test::seVe(h.findByText(pantalla->ventanaAlerta, T(clave))));
        ASSERT_NE(pantalla->btCerrar, nullptr);
        h.tap(pantalla->btCerrar);
    }

    // Each fault once on `accion`: `abrir` starts the request and waits for its screen to come through (false
    // when it did not); the game resent the request once.
    void reenvioTrasCadaFallo(const char* accion, const std::function<bool()>& abrir) {
        for (const Caso& c : UNA_VEZ) {
            SCOPED_TRACE(c.nombre);
            const int antes = enviadas(accion);
            fallar(c, accion);
            ASSERT_TRUE(abrir());
            EXPECT_EQ(enviadas(accion) - antes, 2) << "the request and one resend";
        }
    }

    // Every request of `accion` refused: `abrir` starts them on a screen P, whose alert shows the message after
    // `peticiones` requests, with the loading overlay gone; its button closes it and the fault clears. The
    // screen, or null when no alert came.
    template <class P>
    P* alertaTrasRechazos(const char* accion, int peticiones, const std::function<void()>& abrir,
                          const std::string& foto) {
        servidor->setFault({srv::FaultKind::Refuse, 0, "error_peticion", -1, accion});
        const int antes = enviadas(accion);
        abrir();
        P* p = pantalla<P>();
        // The resends of one cycle take Utilidades::CICLO_REENVIOS of game time.
        if (!p || !hastaQue([&] { return p->hayPopup && p->btCerrar; }, Utilidades::CICLO_REENVIOS + 5)) {
            ADD_FAILURE() << "no alert after the refusals of " << accion;
            return nullptr;
        }
        EXPECT_EQ(enviadas(accion) - antes, peticiones);
        EXPECT_FALSE(p->hayCargando);
        captura(foto);
        cerrarAlertaCon(p, "error_peticion");
        esperarCierre(p);
        sinFallos();
        return p;
    }

    Aplicacion* app = crearAplicacion();
};

TEST_F(FallosTest, AFaultOnAMinigamesReportIsResentAndTheRoundReachesTheServerOnce) {
    ASSERT_TRUE(entrarComoInvitado());
    for (const Caso& c : UNA_VEZ) {
        SCOPED_TRACE(c.nombre);
        auto datos = nuevaPartida();
        ASSERT_TRUE(datos);
        const std::string id = datos->idPartida;
        MiniJuego_0_BASE* r = abrirMinijuego(datos.get());
        ASSERT_NE(r, nullptr);
        const int antes = enviadas("toma_jugada");
        fallar(c, "toma_jugada");
        jugar(r);
        terminarMinijuego(r, id, 1);
        EXPECT_EQ(enviadas("toma_jugada") - antes, 2) << "the report and one resend";
    }
}

// The server down for 20 s (every connection cut) from the round's first report on: the resends outlast it, no
// alert shows meanwhile, the play stays saved all along, and the round reaches the server once it is back.
TEST_F(FallosTest, ARoundReportedWhileTheServerIsDownForTwentySecondsReachesItOnceItIsBack) {
    std::string id;
    MiniJuego_0_BASE* r = primeraRonda(id);
    ASSERT_NE(r, nullptr);
    servidor->setFault({srv::FaultKind::Drop, 0, "", -1, ""});
    jugar(r);
    ASSERT_TRUE(hastaQue([&] { return enviadas("toma_jugada") > 0; }, 100));
    const double caido = ahora();
    bool alerta = false;
    bool guardada = true;
    hastaQue(
        [&] {
            alerta = alerta || r->hayPopup;
            guardada = guardada && JugadaGuardada::idPartidaDe(JugadaGuardada::leer(id)) == id;
            return ahora() - caido >= 20;
        },
        21);
    EXPECT_FALSE(alerta) << "no alert while the server is down";
    EXPECT_TRUE(guardada) << "the play stays saved";
    EXPECT_GT(enviadas("toma_jugada"), 10) << "resent while the server is down";
    EXPECT_EQ(enServidor(id).seconds[0][0], -1);
    captura("e2e_servidor_caido");

    sinFallos();
    terminarMinijuego(r, id, 1);
    EXPECT_LT(enviadas("toma_jugada"), 23) << "within one cycle of resends";
}

TEST_F(FallosTest, AReportRefusedEveryTimeAlertsKeepsThePlayAndTheMatchScreenSendsItAfterARenewal) {
    std::string id;
    MiniJuego_0_BASE* r = primeraRonda(id);
    ASSERT_NE(r, nullptr);
    servidor->setFault({srv::FaultKind::Refuse, 0, "error_peticion", -1, "toma_jugada"});
    jugar(r);
    const int puntos = r->puntos;
    ASSERT_TRUE(hastaQue([&] { return r->hayPopup && r->btCerrar; }, 160));
    EXPECT_EQ(enviadas("toma_jugada"), 22) << "the report and 21 resends";
    captura("e2e_fallo_minijuego_alerta");
    cerrarAlertaCon(r, "error_peticion");
    PantallaPrincipal* p = principalConListas();
    ASSERT_NE(p, nullptr) << "the alert leads to the main screen";
    const std::string guardada = JugadaGuardada::leer(id);
    EXPECT_EQ(JugadaGuardada::idPartidaDe(guardada), id) << "the play is kept";
    EXPECT_EQ(enServidor(id).seconds[0][0], -1);

    // The fault clears; the main screen's next lists renew the session.
    sinFallos();
    const std::string tokenViejo = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    EXPECT_NE(guardada.find(tokenViejo), std::string::npos);
    servidor->setFault({srv::FaultKind::Renew, 0, "", 1, "datos_principal"});
    h.tap(p->btRefrescar);
    ASSERT_EQ(principalConListas(), p);
    EXPECT_NE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), tokenViejo);

    // The match's row: the match screen sends the saved play before anything else, and the server takes it.
    tocarFila(p->listadoPartidas, filaDe(p->listadoPartidas, id));
    ASSERT_TRUE(partidaConDatos());
    EXPECT_EQ(enviadas("toma_jugada"), 23);
    EXPECT_EQ(enServidor(id).seconds[0][0], puntos) << "the play reached the server";
    EXPECT_EQ(JugadaGuardada::leer(id), "");
    captura("e2e_jugada_guardada_enviada");
}

TEST_F(FallosTest, TheMatchScreenOpenedByIdResendsThroughAFaultAndAlertsWithTheBackKeyAsTheWayOut) {
    ASSERT_TRUE(entrarComoInvitado());
    const std::string id = partidaAleatoria();
    ASSERT_FALSE(id.empty());
    reenvioTrasCadaFallo("info_partida", [&] {
        PantallaPartida* pp = abrirEscena(Pantallas::partida(id)) ? partidaConDatos() : nullptr;
        return pp && pp->datosPartida->idPartida == id;
    });
    ASSERT_TRUE(alertaTrasRechazos<PantallaPartida>(
        "info_partida", 22, [&] { abrirEscena(Pantallas::partida(id)); }, "e2e_fallo_partida_alerta"))
        << "the request and 21 resends";
    h.pressBack();
    EXPECT_TRUE(principalConListas()) << "the back key leads to the main screen";
}

TEST_F(FallosTest, APlaySavedBeforeATokenRenewalIsAcceptedAfterIt) {
    std::string id;
    MiniJuego_0_BASE* r = primeraRonda(id);
    ASSERT_NE(r, nullptr);
    jugar(r);
    const std::string guardada = JugadaGuardada::leer(id);
    ASSERT_FALSE(guardada.empty());

    // The next reply the game reads renews the session: the saved play holds the token before it.
    const std::string tokenViejo = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    servidor->setFault({srv::FaultKind::Renew, 0, "", 1, "datos_principal"});
    EXPECT_FALSE(test::enviar<Partidas>(test::pedirListas())->error);
    ASSERT_NE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), tokenViejo);
    EXPECT_NE(guardada.find(tokenViejo), std::string::npos);

    // Away from the round for more than five seconds: the saved play goes, and is accepted.
    app->applicationDidEnterBackground();
    h.setWallClock(h.wallClock() + 6);
    app->applicationWillEnterForeground();
    ASSERT_TRUE(hastaQue([&] { return r->hayPopup && r->ventanaAlerta; }, 5));
    asentarPopup(r);
    captura("e2e_renovacion_trampas");
    EXPECT_EQ(enServidor(id).seconds[0][0], r->puntos) << "the server took the saved play";
    EXPECT_EQ(JugadaGuardada::leer(id), "");
    EXPECT_EQ(r->accion, MiniJuego_0_BASE::ACCION_TRAMPAS);
    ASSERT_NE(r->btCerrar, nullptr);
    h.tap(r->btCerrar);
    EXPECT_TRUE(partidaConDatos()) << "the notice leads to the match screen";
}

TEST_F(FallosTest, AFaultOnTheRoscosReportIsResentAndTheResultReachesTheServer) {
    ASSERT_TRUE(entrarComoInvitado());
    for (const Caso& c : {UNA_VEZ[0], UNA_VEZ[3]}) {
        SCOPED_TRACE(c.nombre);
        const std::string id = partidaAleatoria();
        ASSERT_FALSE(id.empty());
        auto datos = jugarHasta(id, 5);
        ASSERT_TRUE(datos);
        ASSERT_EQ(datos->ronda, 5);
        PantallaTablero* t = abrirRosco(datos.get());
        ASSERT_NE(t, nullptr);
        const int antes = enviadas("toma_rosco");
        fallar(c, "toma_rosco");
        terminarRosco(t, id);
        EXPECT_EQ(enviadas("toma_rosco") - antes, 2);
    }
}

TEST_F(FallosTest, AFaultOnTheGuestSignInIsResentSilently) {
    reenvioTrasCadaFallo("crear_invitado", [&] {
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
        return entrarComoInvitado();
    });
}

TEST_F(FallosTest, AGuestSignInRefusedEveryTimeAlertsAndTheRowWorksOnceTheFaultClears) {
    ASSERT_TRUE(alertaTrasRechazos<PantallaEntrada>(
        "crear_invitado", 21,
        [&] {
            abrirEscena(Pantallas::entrada());
            h.tap(eng::Vec2(240, 450));  // the guest row
        },
        "e2e_fallo_invitado_alerta"))
        << "the request and 20 resends";
    EXPECT_TRUE(entrarComoInvitado());
}

TEST_F(FallosTest, AFaultOnTheMainScreensListsIsResentSilently) {
    ASSERT_TRUE(entrarComoInvitado());
    ASSERT_FALSE(partidaAleatoria().empty());
    reenvioTrasCadaFallo("datos_principal", [&] {
        PantallaPrincipal* p = abrirEscena(Pantallas::principal()) ? principalConListas() : nullptr;
        return p && p->partidas->countListaJugadasMias() == 1 && !p->hayPopup;
    });
}

TEST_F(FallosTest, TheMainScreensListsRefusedEveryTimeAlertAndTheRefreshButtonBringsThemOnceTheFaultClears) {
    ASSERT_TRUE(entrarComoInvitado());
    ASSERT_FALSE(partidaAleatoria().empty());
    auto* p = alertaTrasRechazos<PantallaPrincipal>(
        "datos_principal", 21, [&] { abrirEscena(Pantallas::principal()); }, "e2e_fallo_principal_alerta");
    ASSERT_NE(p, nullptr) << "the request and 20 resends";
    h.tap(p->btRefrescar);
    ASSERT_EQ(principalConListas(), p);
    EXPECT_EQ(p->partidas->countListaJugadasMias(), 1);
}

TEST_F(FallosTest, ARandomOpponentThatFailsAlertsAndTheMenuStaysForAnotherTry) {
    ASSERT_TRUE(entrarComoInvitado());
    for (const Caso& c : {UNA_VEZ[0], UNA_VEZ[3]}) {
        SCOPED_TRACE(c.nombre);
        h.tap(pantalla<PantallaPrincipal>()->btNuevaPartida);
        PantallaNuevaPartida* menu = nullptr;
        ASSERT_TRUE(hastaQue([&] { return (menu = pantalla<PantallaNuevaPartida>()) != nullptr; }, 2));
        fallar(c, "partida_aleatoria");
        h.tap(h.findByImage(menu, "bt_aleatorio.png"));
        ASSERT_TRUE(hastaQue([&] { return menu->hayPopup && menu->btCerrar; }, 5));
        EXPECT_FALSE(menu->hayCargando);
        cerrarAlertaCon(menu, c.tipo == srv::FaultKind::Refuse ? c.mensaje : "ERROR_CONEXION");
        esperarCierre(menu);
        EXPECT_EQ(pantalla<PantallaNuevaPartida>(), menu) << "the menu stays";
        h.tap(h.findByImage(menu, "bt_aleatorio.png"));
        ASSERT_TRUE(principalConListas());
    }
    EXPECT_EQ(enviadas("partida_aleatoria"), 4);
}

}  // namespace
