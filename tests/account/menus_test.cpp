// The options menu, the settings menu with log-out, and the ranking menu: their element tables, where each row
// and the back roads lead, and what log-out leaves in the local store.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "account/PantallaAjustes.h"
#include "account/PantallaAjustesEstadisticas.h"
#include "account/PantallaMenu.h"
#include "account/PantallaMenuRanking.h"
#include "account/PantallaRanking.h"
#include "core/Constantes.h"
#include "core/JugadaGuardada.h"
#include "core/PuentePlataforma.h"
#include "dialogs/Piezas.h"
#include "engine/storage/KeyValueStore.h"
#include "lobby/PantallaPrincipal.h"
#include "tests/account/MenusPrueba.h"

namespace {

using prueba::MenusTest;
using test::Elemento;

// The rows of a menu: the strip, the icon and the caption at each height.
std::vector<Elemento> filas(std::vector<Elemento> inicio,
                            const std::vector<std::tuple<float, const char*, std::string>>& filas) {
    // Inside the function the name filas means the parameter, not the function. The frame is taken
    // by value and extended, strip first, then icon, then caption, because the tables are compared
    // with the screen's children. The icon sits 5 above its row: a row at 650 gives the strip and
    // caption at 650 and the icon at 655.
    for (const auto& [y, icono, texto] : filas) {
        inicio.push_back(test::imagen("sec.png", {240, y}));
        inicio.push_back(test::imagen(icono, {65, y + 5}));
        inicio.push_back(prueba::negro(texto, {270, y}, 28, {300, 50}));
    }
    return inicio;
}

// ---- options menu

TEST_F(MenusTest, TheOptionsMenuShowsItsTable) {
    PantallaMenu* menu = abrir<PantallaMenu>();
    ASSERT_NE(menu, nullptr);
    auto tabla = filas(prueba::marco(T("menu")), {{650, "bt_ajuste_juego.png", T("ajustes")},
                                                  {550, "ico_ajustes_amigos.png", T("amigos_enemigos")},
                                                  {450, "ico_ajustes_estadis.png", T("estadisticas")},
                                                  {350, "ico_zuberanto_menu.png", T("partidas_terminadas")},
                                                  {250, "ico_ranking.png", T("ranking")}});
    // The last row is built by hand because it differs from the rest: no icon at the left, a
    // caption moved to x 190 and two link icons. The icons keep the same offset of 5, at 155 for a
    // row at 150.
    tabla = prueba::mas(
        tabla, {test::imagen("sec.png", {240, 150}), prueba::negro(T("siguenos_en"), {190, 150}, 28, {300, 50}),
                test::imagen("ico_fb.png", {280, 155}), test::imagen("ico_tw.png", {390, 155}),
                test::imagen("pie.png", {240, 95})});
    test::comprobarHijos(menu, tabla);
    EXPECT_EQ(menu->getTag(), -1);  // no screen tag: coming back to the app asks nothing here
    captura("pantalla_menu");
}

TEST_F(MenusTest, EachOptionsRowOpensItsScreenOrLink) {
    // One of pantalla and enlace tells the effect: a row that leads somewhere has no link, and a
    // link leaves the options menu on show.
    struct Caso {
        std::string tocar;  // a row's caption (inside its strip), or a picture
        std::string pantalla;
        std::string enlace;
    } casos[] = {
        {T("ajustes"), "PantallaAjustes", ""},
        {T("amigos_enemigos"), "PantallaMenuAmigosEnemigos", ""},
        {T("estadisticas"), "PantallaAjustesEstadisticas", ""},
        {T("partidas_terminadas"), "PantallaTerminadas", ""},
        {T("ranking"), "PantallaMenuRanking", ""},
        {"ico_volver.png", "PantallaPrincipal", ""},
        {"ico_fb.png", "PantallaMenu", Constantes::URL_FACEBOOK()},
        {"ico_tw.png", "PantallaMenu", Constantes::URL_TWITTER()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tocar);
        // Opened again for each case, since the previous tap may have replaced the menu; the list
        // of links is emptied too, so that it holds this case's alone.
        PantallaMenu* menu = abrir<PantallaMenu>();
        enlaces.clear();
        limpiarRegistro();
        // The caption is tried first and the picture second, so one column serves both:
        // "ico_volver.png" matches no label and is then found as an image.
        eng::Node* objetivo = h.findByText(menu, c.tocar);
        if (!objetivo) objetivo = h.findByImage(menu, c.tocar);
        ASSERT_NE(objetivo, nullptr);
        h.tap(objetivo);
        EXPECT_TRUE(llegoA(c.pantalla)) << pantallaActual();
        // Compares the whole list, so a row that opens a screen and a link at once fails, and so
        // does a link opened twice.
        EXPECT_EQ(enlaces, c.enlace.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.enlace});
    }
}

TEST_F(MenusTest, TheStatisticsRowOpensThePlayersOwnByTheIdStoredAtTheTouch) {
    PantallaMenu* menu = abrir<PantallaMenu>();
    // Changed while the menu is already open: a menu that remembered the id from its creation
    // would ask for the old player's figures, not for 31's.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 31);
    h.tap(h.findByText(menu, T("estadisticas")));
    ASSERT_NE(actual<PantallaAjustesEstadisticas>(), nullptr);
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(test::entero(http->at(0), "idUsuario"), 31);
}

TEST_F(MenusTest, ATouchOnTheLastRowOutsideBothIconsOrUnderAPopupDoesNothing) {
    PantallaMenu* menu = abrir<PantallaMenu>();
    // Both points lie at the height of the last row, one to the left of the Facebook icon at x 280
    // and the other to the right of the Twitter icon at 390. The strip itself must not react.
    h.tap(eng::Vec2(100, 150));
    h.tap(eng::Vec2(460, 150));
    EXPECT_EQ(actual<PantallaMenu>(), menu);
    EXPECT_TRUE(enlaces.empty());

    // The popup has to be up before the tap, hence the step in between; the row beneath it must
    // then ignore a touch that would otherwise open the settings.
    menu->mostrarAlerta("ERROR_CONEXION", "");
    h.step();
    h.tap(h.findByText(menu, T("ajustes")));
    EXPECT_EQ(actual<PantallaMenu>(), menu);
}

TEST_F(MenusTest, TheBackKeyOfTheOptionsMenuLeadsToTheMainScreen) {
    abrir<PantallaMenu>();
    h.pressBack();
    EXPECT_TRUE(enRegistro("ESCAPE"));
    EXPECT_TRUE(enRegistro("ATRAS"));
    EXPECT_TRUE(llegoA("PantallaPrincipal"));
}

// ---- settings menu

TEST_F(MenusTest, TheSettingsMenuShowsItsTableAndItsRowsLead) {
    PantallaAjustes* ajustes = abrir<PantallaAjustes>();
    ASSERT_NE(ajustes, nullptr);
    auto tabla = filas(prueba::marco(T("ajustes")), {{650, "bt_ajuste_usuario.png", T("usuario")},
                                                     {550, "bt_ajuste_juego.png", T("juego")},
                                                     {450, "bt_ajuste_logout.png", T("salir_de_la_cuenta")}});
    tabla.push_back(test::imagen("pie.png", {240, 395}));
    test::comprobarHijos(ajustes, tabla);
    captura("pantalla_ajustes");

    h.tap(h.findByText(T("usuario")));
    EXPECT_EQ(pantallaActual(), "PantallaAjustesUsuario");
    abrir<PantallaAjustes>();
    // This row is touched on its icon and the one before on its caption, so both parts of a row
    // are shown to lead to its screen.
    h.tap(h.findByImage("bt_ajuste_juego.png"));
    EXPECT_EQ(pantallaActual(), "PantallaAjustesJuego");
    abrir<PantallaAjustes>();
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
    abrir<PantallaAjustes>();
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
    EXPECT_TRUE(enRegistro("ATRAS"));
}

// Every entry a signed-in player leaves in the store.
void guardarJugador() {
    // Several values are the opposite of what log-out must leave, so a store left untouched cannot
    // pass: sound and notifications are off here and on afterwards, PUNTUAR_APP goes from -1 to 50
    // and the advertising setting from 2 to -1.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "ana@correo.es");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-77");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_PAIS, "ES");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    BDLocal::setStringForKey("CHAT_LOCAL_DATOS", R"({"accion":"guardar_chat_nuevo","texto":"hola"})");
    // Written straight to the store and not through JugadaGuardada::guardar. The log-out tests
    // that use it expect no request for it, but they do expect it to be gone.
    BDLocal::setStringForKey("4711", R"({"accion":"toma_jugada","segundos":"12"})");
    BDLocal::setTrueForKey("TUTORIAL_3");
    BDLocal::setIntForKey("PUNTUAR_APP", -1);
}

TEST_F(MenusTest, LogOutForgetsThePlayerKeepsTheDeviceAndOpensTheEntryScreen) {
    guardarJugador();
    abrir<PantallaAjustes>();
    // A refresh listener is registered by hand under the main screen's group, as that screen is
    // not open here; log-out must remove it, which is checked below.
    PuentePlataforma::registrarSelector(
        PantallaPrincipal::GRUPO_REFRESCAR, "RefrescarSelector", [](eng::Node*, const eng::Value&) {}, h.scene());
    h.tap(h.findByText(T("salir_de_la_cuenta")));

    // The Java side stops this user's notifications; no request goes out.
    ASSERT_EQ(java->count("desregistrarGCM"), 1u);
    // The type is checked apart from the value, so an id handed to the Java side as text fails
    // here even if it reads as the same number.
    EXPECT_EQ(java->last("desregistrarGCM")->params["idUsuario"].type(), eng::Value::Type::Integer);
    EXPECT_EQ(java->last("desregistrarGCM")->params["idUsuario"].asInt(), test::ID_JUGADOR);
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado(PantallaPrincipal::GRUPO_REFRESCAR, "RefrescarSelector"));
    EXPECT_EQ(pantallaActual(), "PantallaEntrada");

    // In memory and on disk: the device, and the first-run defaults the entry screen stored again.
    for (bool deDisco : {false, true}) {
        SCOPED_TRACE(deDisco ? "on disk" : "in memory");
        // The second round reads the store from disk again, so a log-out that changed the values
        // in memory without saving them fails here.
        if (deDisco) eng::KeyValueStore::shared().reload();
        // The exact size catches a leftover entry that none of the checks below names. A new
        // first-run default, or a further entry kept through log-out, changes this number.
        EXPECT_EQ(eng::KeyValueStore::shared().size(), 13u);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "dispositivo-1");
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "ES");
        EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
        EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
        EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
        EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS));
        // The player had -1 stored, so 50 shows that the default was written anew.
        EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
        EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 0);
        // Nothing of the account may be read back: the session token, the name, the mail, the
        // Facebook id, the chat waiting to be sent and the saved play.
        for (const char* clave :
             {BDLocal::BD_LOCAL_TOKEN, BDLocal::BD_LOCAL_NOMBRE_USUARIO, BDLocal::BD_LOCAL_MAIL_USUARIO,
              BDLocal::BD_LOCAL_ID_FB, "CHAT_LOCAL_DATOS", "4711"})
            EXPECT_EQ(BDLocal::getStringForKey(clave), "") << clave;
        for (const char* clave : {BDLocal::BD_LOCAL_SOY_INVITADO, BDLocal::BD_LOCAL_OCULTAR_CHAT,
                                  BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO, "TUTORIAL_3"})
            EXPECT_FALSE(BDLocal::getBoolForKey(clave)) << clave;
        EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD), -1);
    }
}

TEST_F(MenusTest, AfterLogOutTheNextPlayersRequestsCarryNothingOfTheLastOne) {
    // Fills the store with the first player's data, so that whatever log-out forgets to remove
    // could show up in the second player's requests or entries.
    guardarJugador();
    abrir<PantallaAjustes>();
    h.tap(h.findByText(T("salir_de_la_cuenta")));
    ASSERT_EQ(pantallaActual(), "PantallaEntrada");

    // Someone else plays as a guest: the request carries the device and no one's token.
    h.tap(h.findByText(T("texto_invitado")));
    ASSERT_EQ(http->count(), 1u);
    test::esperarCuerpo(http->at(0), {{"accion", "crear_invitado"},
                                      {"os", "android"},
                                      {"version", "2"},
                                      {"deviceID", "dispositivo-1"},
                                      {"token", ""}});
    // The guest gets an id and a token unlike the first player's, so the ranking request below
    // shows whose session it carries.
    http->answer(0, aceptada(R"("idUsuario":"99","nombre":"invitado99","token":"sesion-99")"));
    aterrizar();
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 99);

    abrir<PantallaRanking>(PantallaRanking::RANKING_GANADAS);
    // What the main screen asked, if it is built, goes first: its reply no longer reaches it.
    for (int i = 0; i < 5 && test::deAccion(*http, "obtener_estadis_top_ganadas").empty(); ++i) {
        // One waiting request is answered per round until the ranking's appears. Five rounds at
        // most, so a request that never goes out ends in the size check below and not in an
        // endless loop.
        if (const auto pendiente = http->firstPending()) http->answer(pendiente->index, aceptada());
        aterrizar();
    }
    const auto ranking = test::deAccion(*http, "obtener_estadis_top_ganadas");
    ASSERT_EQ(ranking.size(), 1u);
    // Id and token are both the guest's, while the device id is still the one kept through
    // log-out.
    test::esperarCuerpo(ranking[0], {{"idUsuario", 99},
                                     {"accion", "obtener_estadis_top_ganadas"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", "sesion-99"}});
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "");
    EXPECT_EQ(BDLocal::getStringForKey("4711"), "");
}

// Log-out first sends the plays the server has not accepted yet, one at a time under the loading overlay; once
// the server has them (or has refused them for good) the log-out goes on.
TEST_F(MenusTest, LogOutFirstSendsThePendingPlaysAndGoesOnOnceTheServerHasThem) {
    // Replies are held back until the test gives them, so the state between two sends can be
    // looked at.
    http->holdAll();
    // Both plays are saved with an outdated token. The bodies sent must equal conSesionActual of
    // the saved text, so a play sent with its old session is caught.
    const std::string p1 = R"({"idPartida":"p-1","segundos":6,"accion":"toma_jugada","token":"viejo"})";
    const std::string p2 = R"({"idPartida":"p-2","aciertos":20,"accion":"toma_rosco","token":"viejo"})";
    JugadaGuardada::guardar("p-1", p1);
    JugadaGuardada::guardar("p-2", p2);
    PantallaAjustes* ajustes = abrir<PantallaAjustes>();
    h.tap(h.findByText(T("salir_de_la_cuenta")));
    ASSERT_EQ(pantallaActual(), "PantallaAjustes") << "no log-out before the plays are sent";
    EXPECT_TRUE(ajustes->hayCargando);
    EXPECT_EQ(java->count("desregistrarGCM"), 0u);
    // Two plays are waiting but one request is out: the second may go only after the first has its
    // reply.
    ASSERT_EQ(http->count(), 1u);
    captura("ajustes_salir_enviando_jugadas");
    http->answer(0, aceptada());
    aterrizar();
    ASSERT_EQ(http->count(), 2u);
    // Each as it was saved, with the session of the moment.
    std::vector<std::string> enviadas{http->at(0).body, http->at(1).body};
    // The order in which the plays go out is left open. Sorting puts p-1 before p-2, as in the
    // expected list, whichever was sent first.
    std::sort(enviadas.begin(), enviadas.end());
    EXPECT_EQ(enviadas,
              (std::vector<std::string>{JugadaGuardada::conSesionActual(p1), JugadaGuardada::conSesionActual(p2)}));
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
    // A refusal that settles the play: the log-out goes on and nothing stays pending. Compare
    // "servidor_ocupado" in the next test, after which the play is kept and the player is asked.
    http->answer(1, R"({"correcto":"false","mensaje":"error_accion_partida"})");
    aterrizar();
    h.step();
    EXPECT_EQ(pantallaActual(), "PantallaEntrada");
    EXPECT_EQ(java->count("desregistrarGCM"), 1u);
    EXPECT_TRUE(JugadaGuardada::pendientes().empty());
}

// A play that does not reach the server (refused for now, no connection, no reply within 10 s): the player is
// asked, and chooses to stay signed in with the play kept, or to log out giving it up.
TEST_F(MenusTest, APlayThatCannotBeSentBeforeLogOutIsThePlayersToKeepOrGiveUp) {
    // fallo receives the index of the play's request and makes it go wrong in its own way; for the
    // case without a reply it does nothing and time does the rest.
    struct Caso {
        const char* nombre;
        std::function<void(size_t)> fallo;
        double espera;  // seconds from the tap to the question
    };
    const Caso casos[] = {
        {"refused for now",
         [&](size_t i) { http->answer(i, R"({"correcto":"false","mensaje":"servidor_ocupado"})"); }, 0},
        {"no connection", [&](size_t i) { http->fail(i); }, 0},
        {"no reply", [](size_t) {}, PantallaAjustes::ESPERA_JUGADAS},
    };
    const std::string jugada = R"({"idPartida":"p-1","segundos":6,"accion":"toma_jugada"})";
    http->holdAll();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (bool salir : {false, true}) {
            SCOPED_TRACE(salir ? "gives it up" : "keeps it");
            // The round that gives the play up ends logged out, so the session and the play are
            // set up afresh for every combination.
            iniciarSesion();
            JugadaGuardada::guardar("p-1", jugada);
            PantallaAjustes* ajustes = abrir<PantallaAjustes>();
            while (const auto r = http->firstPending()) http->fail(r->index);  // an earlier case's
            aterrizar();
            // Taken after the leftovers have been failed and have landed, so it is also the index
            // of the request that the tap is about to send.
            const size_t antes = http->count();
            h.tap(h.findByText(T("salir_de_la_cuenta")));
            ASSERT_EQ(pantallaActual(), "PantallaAjustes") << "no log-out before the play is sent";
            const double tocado = ahora();
            ASSERT_EQ(http->count(), antes + 1);
            c.fallo(antes);
            // The limit of 12 s leaves room for the longest case, which waits ESPERA_JUGADAS. The
            // result holds the moment the popup appeared, or nothing if it did not.
            const auto pregunta = hastaQue([&] { return ajustes->hayPopup; }, 12);
            ASSERT_TRUE(pregunta);
            // Allows two frames at 60 per second, about 0.033 s. The first two cases must ask at
            // once, the last only when the waiting time is over.
            EXPECT_NEAR(*pregunta - tocado, c.espera, 2.0 / 60);
            EXPECT_FALSE(ajustes->hayCargando);
            EXPECT_NE(h.findByText(ajustes->ventanaAlerta, T("jugada_sin_enviar_salir")), nullptr);
            asentarPopup(ajustes);
            if (c.espera > 0 && !salir) captura("ajustes_salir_jugada_sin_enviar");
            // The confirm button logs out and gives the play up; the close button keeps both the
            // session and the play.
            h.tap(salir ? ajustes->btConfirmar : ajustes->btCerrar);
            // The screen's name is tested first on purpose: after a log-out ajustes may already be
            // destroyed, and the short circuit avoids reading hayPopup through it.
            hastaQue([&] { return pantallaActual() != "PantallaAjustes" || !ajustes->hayPopup; }, 1);
            h.step();
            if (salir) {
                EXPECT_EQ(pantallaActual(), "PantallaEntrada");
                EXPECT_EQ(java->count("desregistrarGCM"), 1u);
                EXPECT_EQ(JugadaGuardada::leer("p-1"), "");
                // Emptied so that the next round, which expects no desregistrarGCM, does not count
                // this one.
                java->clearMessages();
            } else {
                EXPECT_EQ(pantallaActual(), "PantallaAjustes");
                EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), test::ID_JUGADOR);
                // Kept exactly as it was saved, so the failed attempt must not have written its
                // own version back.
                EXPECT_EQ(JugadaGuardada::leer("p-1"), jugada);
                EXPECT_EQ(java->count("desregistrarGCM"), 0u);
            }
        }
    }
}

TEST_F(MenusTest, LogOutWithNoNetworkCompletesAndTwoTouchesInOneFrameLogOutOnce) {
    // No play is pending in this test, so the log-out has nothing to send and must not depend on
    // the network.
    http->autoFail(Constantes::SERVER(), "no network");
    abrir<PantallaAjustes>();
    // The point is worked out once, before the touches, because both fingers have to land on the
    // same row.
    const eng::Vec2 punto = test::Harness::centreOf(h.findByText(T("salir_de_la_cuenta")));
    // Both touches reach the screen before the replacement at the end of the frame.
    h.director().queueTouchBegan(0, punto);
    h.director().queueTouchEnded(0, punto);
    h.director().queueTouchBegan(1, punto);
    h.director().queueTouchEnded(1, punto);
    // A single step handles both touches. The second still finds the settings screen in place, so
    // the screen itself has to remember that the log-out has begun; otherwise desregistrarGCM
    // would be counted twice.
    h.step();
    EXPECT_EQ(java->count("desregistrarGCM"), 1u);
    EXPECT_EQ(pantallaActual(), "PantallaEntrada");
    EXPECT_EQ(http->count(), 0u);
}

// ---- ranking menu

TEST_F(MenusTest, TheRankingMenuShowsItsTableAndEachRowOpensItsKind) {
    // Needed for the second half, where each row opens a ranking that sends its request straight
    // away.
    http->autoAnswer(Constantes::SERVER(), 200, aceptada());
    PantallaMenuRanking* menu = abrir<PantallaMenuRanking>();
    ASSERT_NE(menu, nullptr);
    auto tabla =
        filas(prueba::marco(T("ranking")), {{650, "ico_ranking.png", T("top_ganadas")},
                                            {550, "ico_ranking.png", T("top_segundos")},
                                            {450, "ico_ranking.png", T("top_paneles")},
                                            {350, "ico_ranking.png", T("top_roscos")},
                                            {250, "ico_ranking.png", T("top_porcentaje")},
                                            {150, "ico_ranking.png", T("ranking_top_10_partidas_amigos")}});
    tabla.push_back(test::imagen("pie.png", {240, 95}));
    test::comprobarHijos(menu, tabla);
    const auto iconos = h.findAllByImage(menu, "ico_ranking.png");
    ASSERT_EQ(iconos.size(), 6u);
    // The first icon is drawn at 0.9 and the other five at full size, although they share one
    // picture. The position table does not state this, so the scales are compared here.
    EXPECT_FLOAT_EQ(iconos[0]->getScaleX(), 0.9f);
    for (size_t i = 1; i < iconos.size(); ++i) EXPECT_FLOAT_EQ(iconos[i]->getScaleX(), 1) << i;
    captura("pantalla_menu_ranking");

    // The rows do not follow the numbers of their kinds: top_roscos is 5 and stands above
    // top_porcentaje, which is 4. A kind derived from the row's position would therefore open the
    // wrong ranking.
    struct Caso {
        const char* clave;
        int tipo;
        const char* accion;
    } casos[] = {
        {"top_ganadas", 1, "obtener_estadis_top_ganadas"},
        {"top_segundos", 2, "obtener_estadis_top_segundos"},
        {"top_paneles", 3, "obtener_estadis_top_paneles"},
        {"top_roscos", 5, "obtener_estadis_top_roscos"},
        {"top_porcentaje", 4, "obtener_estadis_top_porcentaje"},
        {"ranking_top_10_partidas_amigos", 6, "obtener_estadis_ganadas_perdidas_amigos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        abrir<PantallaMenuRanking>();
        // Earlier cases leave their requests in the list, so the new one is looked for at this
        // index and exactly one may be added.
        const size_t antes = http->count();
        h.tap(h.findByText(T(c.clave)));
        PantallaRanking* ranking = actual<PantallaRanking>();
        ASSERT_NE(ranking, nullptr);
        EXPECT_EQ(ranking->tipo, c.tipo);
        ASSERT_EQ(http->count(), antes + 1);
        EXPECT_EQ(http->at(antes).text("accion"), c.accion);
    }
}

TEST_F(MenusTest, BackFromTheRankingMenuLeadsToTheOptionsMenu) {
    abrir<PantallaMenuRanking>();
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
    abrir<PantallaMenuRanking>();
    // The arrow has just been used, so the log is emptied to make sure that ESCAPE and ATRAS come
    // from the key.
    limpiarRegistro();
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
    EXPECT_TRUE(enRegistro("ESCAPE"));
    EXPECT_TRUE(enRegistro("ATRAS"));
}

}  // namespace
