// The main screen opening: its header, the bridge messages and the list request member by member; a screen
// without a signed-in player; the resends of a refused list and their limit; the rate-prompt countdown; the
// back key; and the full-screen ad cadence over the shared counter.
#include <limits>
#include <string>
#include <vector>

#include "core/Constantes.h"
#include "core/Etiquetas.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "tests/lobby/PrincipalPrueba.h"

namespace {

using test::Elemento;
using test::Listas;
using test::PrincipalTest;

// Keeps the order and the repeats and drops the params, so comparing the result with a list also
// fails on an extra, a missing or a swapped message.
std::vector<std::string> nombres(const std::vector<test::ScriptedJava::Message>& mensajes) {
    std::vector<std::string> out;
    for (const auto& m : mensajes) out.push_back(m.name);
    return out;
}

TEST_F(PrincipalTest, OpensWithItsHeaderAndAsksForTheListsOfThePlayer) {
    abrirPrincipal();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->getTag(), TAG_PANTALLA);
    // The whole list is compared, so a new message sent on opening has to be added here at its
    // place.
    EXPECT_EQ(nombres(java->messages()),
              (std::vector<std::string>{"trackGoogleAnalytics", "registrarGCM", "ponerPublicidad",
                                        "bajarPublicidad", "quitarNotificaciones"}));
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params,
              eng::Value(eng::ValueMap{{"myId", "PantallaPrincipal"}}));
    EXPECT_EQ(java->last("registrarGCM")->params, eng::Value(eng::ValueMap{{"idUsuario", "7"}}));
    EXPECT_TRUE(java->last("quitarNotificaciones")->params.isNull());

    test::comprobarTabla(principal, {
                                        {"fondo.jpg", {240, 400}, 0},
                                        {"cabecera.png", {240, 762}, 0},
                                        {"cabecera_texto.png", {240, 762}, 0},
                                        {"bt_opciones.png", {40, 762}, 0},
                                        {"ico_refresh.png", {440, 762}, 10},
                                        {"bt_flecha_derech.png", {320, 690}, 10},
                                        {"bt_flecha_izda.png", {170, 690}, 10},
                                    });
    EXPECT_FALSE(principal->btSiguiente->isVisible());
    EXPECT_FALSE(principal->btAnterior->isVisible());
    EXPECT_TRUE(principal->hayCargando);
    EXPECT_FALSE(principal->dejamosPulsarPartida);

    // Fatal, since at(0) below needs a request to be there.
    ASSERT_EQ(http->count(), 1u);
    const auto peticion = http->at(0);
    EXPECT_EQ(peticion.url, Constantes::SERVER());
    // The member names are compared in order as well: moving a member inside the request breaks
    // this test even when its value is unchanged.
    EXPECT_EQ(test::miembros(peticion),
              (std::vector<std::string>{"nombre", "idUsuario", "accion", "listaJugadasMias", "listaJugadasOtro",
                                        "listaJugadasPendientes", "listaJugadasTerminadas", "version", "deviceID",
                                        "token"}));
    EXPECT_EQ(peticion.text("nombre"), test::NOMBRE_JUGADOR);
    EXPECT_EQ(test::entero(peticion, "idUsuario"), test::ID_JUGADOR);
    EXPECT_EQ(peticion.text("accion"), "datos_principal");
    EXPECT_EQ(peticion.text("token"), "sesion-1");

    // Cleared so that the names read below come from the reply alone.
    java->clearMessages();
    responder(Listas{}.json());
    EXPECT_FALSE(principal->hayCargando);
    EXPECT_TRUE(principal->dejamosPulsarPartida);
    // Last of the reply's messages: the notification permission, then the banner.
    const auto mensajes = nombres(java->messages());
    // Fatal, because end() - 2 below would point before the start of a shorter list. Only the last
    // two names are fixed; what the reply sends before them is left open.
    ASSERT_GE(mensajes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(mensajes.end() - 2, mensajes.end()),
              (std::vector<std::string>{"askNotificationPermission", "ponerVisibleBanner"}));
    captura("principal_vacia");
}

TEST_F(PrincipalTest, WithoutASignedInPlayerTheScreenStaysEmptyAndSendsNothing) {
    // Both 0 and -1 count as no player. The two openings share one test, so the messages are
    // cleared and the request count is taken afresh in each pass.
    for (int id : {0, -1}) {
        SCOPED_TRACE(id);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, id);
        java->clearMessages();
        const size_t antes = http->count();
        abrirPrincipal();
        ASSERT_NE(principal, nullptr);
        EXPECT_EQ(principal->getTag(), TAG_PANTALLA);
        EXPECT_TRUE(principal->getChildren().empty());
        EXPECT_EQ(http->count(), antes);
        EXPECT_EQ(nombres(java->messages()), (std::vector<std::string>{"trackGoogleAnalytics"}));
        // No popup is up and no request is on its way, and still the back key does not end the app
        // from this empty screen.
        h.pressBack();
        EXPECT_FALSE(h.director().hasEnded());
    }
}

TEST_F(PrincipalTest, ARefusedListIsAskedForAgainTwentyTimesAndTheTwentyFirstRefusalShowsItsMessage) {
    abrirPrincipal();
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        // Refusals 5, 10, 15 and 20 come through fallar(), the others as a refused reply, which
        // shows that both kinds use up one shared limit.
        if (i % 5 == 0)
            fallar();
        else
            responder(test::REHUSADA);
        // One ahead of the refusals, as the opening sent the first request: after refusal 1 there
        // are 2, after refusal 20 there are 21.
        EXPECT_EQ(deAccion("datos_principal").size(), static_cast<size_t>(i + 1));
        EXPECT_TRUE(principal->hayCargando);
        EXPECT_FALSE(principal->hayPopup);
        // quitarNotificaciones goes out with each request and keeps step with them;
        // askNotificationPermission follows each outcome and so stays one behind.
        EXPECT_EQ(java->count("quitarNotificaciones"), static_cast<size_t>(i + 1));
        EXPECT_EQ(java->count("askNotificationPermission"), static_cast<size_t>(i));
    }
    responder(test::REHUSADA);
    // The count stays at 21, the opening request and 20 resends. The permission message still
    // follows this last refusal, so here it catches up with the requests.
    EXPECT_EQ(deAccion("datos_principal").size(), 21u);
    EXPECT_EQ(java->count("askNotificationPermission"), 21u);
    EXPECT_FALSE(principal->hayCargando);
    ASSERT_TRUE(principal->hayPopup);
    // Looked up as it stands, not through T(). When the last refusal comes from fallar() instead,
    // the test below finds the connection text, so the last refusal picks the message, not the
    // earlier ones.
    EXPECT_NE(texto("error_servidor"), nullptr);
    asentar();
    captura("principal_lista_rehusada");

    // Closed, the refresh button starts counting again from nothing: a refusal is sent again.
    tocar(principal->btCerrar);
    cerrar();
    ASSERT_FALSE(principal->hayPopup);
    tocar(principal->btRefrescar);
    EXPECT_EQ(deAccion("datos_principal").size(), 22u);
    // Had the count not gone back to zero, this refusal would be past the limit and bring the
    // popup instead of request 23.
    fallar();
    EXPECT_EQ(deAccion("datos_principal").size(), 23u);
    EXPECT_FALSE(principal->hayPopup);
}

TEST_F(PrincipalTest, TheLastRefusalWithNothingToReadShowsTheNoConnectionAlert) {
    abrirPrincipal();
    for (int i = 0; i < 21; ++i) fallar();
    EXPECT_EQ(deAccion("datos_principal").size(), 21u);
    ASSERT_TRUE(principal->hayPopup);
    EXPECT_NE(texto(T("ERROR_CONEXION")), nullptr);
    EXPECT_NE(imagen("alerta_sin_conexion.png"), nullptr);
}

TEST_F(PrincipalTest, TheRatePromptCountsDownTheOpeningsOfTheScreen) {
    // guardado is the count before the opening, aviso whether the prompt comes up, despues the
    // count afterwards. A stored 1 only drops to 0 and the next opening prompts, so 50 means 50
    // silent openings and the prompt at the 51st. The prompt itself leaves the 0 in place.
    struct Caso {
        int guardado;
        bool aviso;
        int despues;
    };
    // A count below -1 (a damaged store) is never as well, and is not counted down past the lowest int.
    const Caso casos[] = {{-1, false, -1},
                          {0, true, 0},
                          {1, false, 0},
                          {50, false, 49},
                          {-7, false, -7},
                          {std::numeric_limits<int>::min(), false, std::numeric_limits<int>::min()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        BDLocal::setIntForKey("PUNTUAR_APP", c.guardado);
        // The list request is left unanswered, so the prompt is decided by the opening and does
        // not wait for a reply.
        abrirPrincipal();
        EXPECT_EQ(principal->hayPopup, c.aviso);
        // Ties the popup to the rate text, so that another popup cannot pass for it.
        EXPECT_EQ(texto(T("puntuar_juego")) != nullptr, c.aviso);
        EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), c.despues);
    }
}

TEST_F(PrincipalTest, TheBackKeyEndsTheAppOnlyWhenNothingIsUpAndTapsAreAllowed) {
    abrirPrincipal();
    h.pressBack();  // the list is on its way
    EXPECT_FALSE(h.director().hasEnded());
    responder(test::listas(2).json());

    // A popup closes as a cancel, the banner first visible again.
    tocar(principal->botonesTerminar[0]);
    asentar();
    ASSERT_TRUE(principal->hayPopup);
    // Cleared so that the one banner message counted below is the back key's own.
    java->clearMessages();
    h.pressBack();
    // Counted before cerrar(): the message goes out with the key press, not once the popup has
    // gone.
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    cerrar();
    EXPECT_FALSE(principal->hayPopup);
    EXPECT_FALSE(h.director().hasEnded());
    EXPECT_TRUE(deAccion("terminar_partida").empty());

    h.pressBack();
    EXPECT_TRUE(h.director().hasEnded());
}

class PublicidadPrincipalTest : public PrincipalTest {
protected:
    // GoogleTest builds the fixture before it calls SetUp(), so the flag is already in place by
    // then.
    PublicidadPrincipalTest() { conPublicidad = true; }
    // One more accepted list reply, asked for by the refresh button.
    void otraLista() {
        // A fatal assert leaves only this helper and the calling test carries on, so a failure
        // here also shows up in the counts checked after the call.
        ASSERT_TRUE(principal->dejamosPulsarPartida);
        tocar(principal->btRefrescar);
        responder(Listas{}.json());
    }
    // The tests of this fixture do not clear the messages, so both counts are running totals over
    // the whole test.
    size_t cargas() const { return java->count("cargarPublicidadCompleta"); }
    size_t muestras() const { return java->count("mostrarPublicidadCompleta"); }
};

TEST_F(PublicidadPrincipalTest, AFreshInstallPreloadsFromTheFourthListAndShowsTheAdAtTheFifth) {
    ASSERT_EQ(BDLocal::obtenerPubliCompleta(), -1);
    abrirPrincipal();
    responder(Listas{}.json());
    // The counter after each reply, and the preloads and shows so far.
    struct Paso {
        int contador;
        size_t cargas, muestras;
    };
    // From -1 each accepted reply adds one: the first gives 0, the fourth gives 3 and with it the
    // first preload.
    const Paso pasos[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}};
    for (size_t i = 0; i < std::size(pasos); ++i) {
        SCOPED_TRACE(i + 1);
        // The first reply was already given above, so pass 0 only checks.
        if (i > 0) otraLista();
        EXPECT_EQ(BDLocal::obtenerPubliCompleta(), pasos[i].contador);
        EXPECT_EQ(cargas(), pasos[i].cargas);
        EXPECT_EQ(muestras(), pasos[i].muestras);
        EXPECT_TRUE(principal->dejamosPulsarPartida);
    }

    // The fifth: preloaded again, taps off at once, the ad asked for on the next frame.
    tocar(principal->btRefrescar);
    // Answered by its index so that the frames after the reply are stepped here one by one: the
    // state between the reply and the ad lasts too short a time to be seen otherwise.
    const auto p = pendiente();
    ASSERT_TRUE(p);
    http->answer(p->index, Listas{}.json());
    h.step(2);
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 4);
    EXPECT_EQ(cargas(), 2u);
    EXPECT_EQ(java->last("cargarPublicidadCompleta")->params,
              eng::Value(eng::ValueMap{{"ordenPublicidad", "orden-1"}}));
    EXPECT_FALSE(principal->dejamosPulsarPartida);
    h.step();
    ASSERT_EQ(muestras(), 1u);
    EXPECT_EQ(java->last("mostrarPublicidadCompleta")->params,
              eng::Value(eng::ValueMap{{"ordenPublicidad", "orden-1"}}));
    EXPECT_TRUE(principal->hayCargando);
    // Both ways the ad can end are registered while it is up; the one that comes decides how the
    // taps return.
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("PubliSelectors", "resetearPubliCompleta"));
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("PubliSelectors", "publicidadNoCargada"));
    h.pressBack();
    EXPECT_FALSE(h.director().hasEnded());

    // Shown and closed: the counter starts again from 1; taps come back one second later.
    puente("resetearPubliCompleta");
    // Start of the wait, in the harness's own time.
    const int64_t cerrado = h.timeMicros();
    EXPECT_FALSE(principal->hayCargando);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("PubliSelectors", "resetearPubliCompleta"));
    // Back to 1, not to -1, so later ads come sooner: the next replies give 2, 3 (preload) and 4
    // (preload and ad), an ad at each third reply.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 1);
    EXPECT_FALSE(principal->dejamosPulsarPartida);
    h.pressBack();  // nothing during that second
    EXPECT_FALSE(h.director().hasEnded());
    while (!principal->dejamosPulsarPartida && h.timeMicros() - cerrado < 2'000'000) h.step();
    // The tolerance is 0.025 s, a frame and a half at 60 frames a second. The loop above gives up
    // after 2 s, which would fail here instead of hanging.
    EXPECT_NEAR(static_cast<double>(h.timeMicros() - cerrado) / 1e6, 1.0, 1.5 / 60);

    // The second reply after it preloads, the third shows.
    otraLista();
    EXPECT_EQ(cargas(), 2u);
    otraLista();
    EXPECT_EQ(cargas(), 3u);
    EXPECT_EQ(muestras(), 1u);
    tocar(principal->btRefrescar);
    responder(Listas{}.json());
    h.step();
    EXPECT_EQ(cargas(), 4u);
    EXPECT_EQ(muestras(), 2u);
}

TEST_F(PublicidadPrincipalTest, AnAdThatDidNotLoadGivesTheTapsBackAtOnceAndIsAskedForAgainNextTime) {
    // Starting from 3, the first reply gives 4 and asks for the ad at once.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
    abrirPrincipal();
    responder(Listas{}.json());
    h.step();
    ASSERT_EQ(muestras(), 1u);
    puente("publicidadNoCargada");
    EXPECT_TRUE(principal->dejamosPulsarPartida);
    EXPECT_FALSE(principal->hayCargando);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("PubliSelectors", "publicidadNoCargada"));
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 4);

    tocar(principal->btRefrescar);
    responder(Listas{}.json());
    h.step();
    EXPECT_EQ(muestras(), 2u);
    // The counter was not reset, so it runs on to 5 and the ad is asked for again: the ad is due
    // from 4 upwards, not at exactly 4.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 5);
}

TEST_F(PublicidadPrincipalTest, ARefusedListCountsNoAd) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
    abrirPrincipal();
    responder(test::REHUSADA);
    // Answers the resend of the refused request. Had the refusal counted too, the counter would
    // end at 5.
    responder(Listas{}.json());
    h.step();
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 4);
    EXPECT_EQ(cargas(), 1u);
    EXPECT_EQ(muestras(), 1u);
}

}  // namespace
