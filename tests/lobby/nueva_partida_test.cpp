// The new-match menu: its rows with and without the companion-platform row, the road each row and the back
// take, the random opponent, and the solo rosco after the rewarded video.
#include <algorithm>

#include "core/Etiquetas.h"
#include "core/PuentePlataforma.h"
#include "dialogs/Piezas.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "match/PantallaTablero.h"
#include "tests/lobby/ListasPrueba.h"
#include "tests/support/Legibilidad.h"

namespace {

using test::Elemento;
using test::ListasTest;

// A solo-rosco reply whose match object says other things than the solo record keeps.
constexpr const char* RESPUESTA_SOLO =
    R"({"correcto":"true","idPartida":"900","estado":"0","tuturno":0,"ronda":"3","idioma":"en",)"
    R"("segundos1":["1","2","3","4"],"rosco":[{"id":"1","letra":"a","definicion":"Árbol","palabra":"abeto",)"
    R"("empieza":"1"}]})";

// Opens the menu with or without the companion row and keeps the expected layout for both. The
// heights used by the taps come from b(), the search row's y, so that a tap and the expected table
// cannot drift apart.
class NuevaPartidaTest : public ListasTest {
protected:
    // The y of the search row: lower while the companion row is shown.
    static float b(bool conZuberanto) { return conZuberanto ? 420 : 500; }

    PantallaNuevaPartida* abrirMenu(bool conZuberanto = false) {
        // The flag is written in both directions and before the screen opens: a true left by an
        // earlier opening would otherwise still show the companion row.
        if (conZuberanto)
            BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO);
        else
            BDLocal::setFalseForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO);
        return abrir<PantallaNuevaPartida>();
    }

    std::vector<Elemento> tabla(bool conZuberanto) const {
        std::vector<Elemento> t = {
            {"fondo.jpg", {240, 400}},
            {"cabecera.png", {240, 762}},
            test::texto(T("nueva_partida"), {240, 765}, Piezas::BOLD, 36),
            {"ico_volver.png", {40, 762}},
            test::imagen("pie.png", {240, 705}, 180),
        };
        // Adds one row's background, icon and label. The icon sits 5 above the row's centre: the
        // row at 660 has its icon at 665.
        auto fila = [&t](float y, const char* icono, const std::string& texto) {
            t.push_back({"sec.png", {240, y}});
            t.push_back({icono, {65, y + 5}});
            t.push_back(test::texto(texto, {270, y}, Piezas::REGULAR, 28, {300, 50}, eng::TextHAlignment::Left,
                                    eng::TextVAlignment::Top, eng::Color3B::black()));
        };
        // The rows after the optional one hang from this y. Without the companion row it is 500,
        // giving 500, 420 and 340; with it, 420, giving 420, 340 and 260, while 500 goes to the
        // companion row.
        const float y = b(conZuberanto);
        fila(660, "ico_ajustes_amigos.png", T("amigos"));
        fila(580, "ico_fb.png", T("amigos_fb"));
        if (conZuberanto) fila(500, "ico_invitado.png", T("amigos_mestolina"));
        fila(y, "ico_buscar.png", T("buscar_opo"));
        fila(y - 80, "bt_aleatorio.png", T("aleatorio"));
        fila(y - 160, "ico_zuberanto_menu.png", T("jugar_solo_rosco"));
        // The closing edge lies 40 below the centre of the last row, half of the 80 between rows:
        // 340 gives 300, and 260 gives 220.
        t.push_back(test::imagen("pie.png", {240, y - 200}));
        return t;
    }

    // The solo row's confirmation accepted: the video is asked for.
    void aceptarSolo(PantallaNuevaPartida* p) {
        // Holds just for a menu opened without the companion row, where the solo row is at 500 -
        // 160 = 340. With the companion row shown, 340 is the random opponent's row and no
        // confirmation would come up.
        tocar(eng::Vec2(240, b(false) - 160));
        ASSERT_TRUE(p->hayPopup);
        // The popup has to settle before its button is tapped, and to finish closing before the
        // caller looks at the video request.
        asentarPopup(p);
        h.tap(p->btConfirmar);
        esperarCierre(p);
        aterrizar();
    }
};

TEST_F(NuevaPartidaTest, TheRowsSitAtTheirHeightWithAndWithoutTheCompanionRow) {
    for (const bool conZuberanto : {false, true}) {
        SCOPED_TRACE(conZuberanto ? "companion row shown" : "companion row hidden");
        PantallaNuevaPartida* p = abrirMenu(conZuberanto);
        ASSERT_NE(p, nullptr);
        test::comprobarTabla(p, tabla(conZuberanto));
        EXPECT_EQ(h.findByText(p, T("amigos_mestolina")) != nullptr, conZuberanto);
        const auto filas = h.findAllByImage(p, "sec.png");
        EXPECT_EQ(filas.size(), conZuberanto ? 6u : 5u);
        for (eng::Sprite* fila : filas) {
            // Only the height is squeezed: the 100 that a full-height row takes in the friends and
            // rivals menu becomes 80 here, while the width stays whole.
            EXPECT_FLOAT_EQ(fila->getScaleY(), 0.8f);
            EXPECT_FLOAT_EQ(fila->getScaleX(), 1.0f);
        }
        EXPECT_NE(p->getTag(), TAG_PANTALLA);
        captura(conZuberanto ? "nueva_partida_seis_filas" : "nueva_partida");
    }
}

TEST_F(NuevaPartidaTest, EachRowAndTheBackButtonTakeTheirRoad) {
    abrirMenu(true);
    tocar(eng::Vec2(240, 660));
    auto* amigos = abierta<PantallaNuevaPartidaAmigos>();
    ASSERT_NE(amigos, nullptr);
    EXPECT_TRUE(amigos->soyAmigo);
    // Opened from here the list must not go back to the friends and rivals menu, which opens the
    // same screen with this flag set.
    EXPECT_FALSE(amigos->dondeVolver);

    abrirMenu(true);
    tocar(eng::Vec2(240, 420));
    auto* buscar = abierta<PantallaNuevaPartidaBuscarUsu>();
    ASSERT_NE(buscar, nullptr);
    EXPECT_TRUE(buscar->soyAmigo);
    EXPECT_TRUE(buscar->nuevaPartida);
    EXPECT_EQ(buscar->dondeVolver, 0);

    const struct {
        eng::Vec2 toque;
        const char* pantalla;
    } otras[] = {
        {{240, 580}, "PantallaNuevaPartidaAmigosFB"},
        {{240, 500}, "PantallaNuevaPartidaAmigosZuberanto"},
        {{40, 762}, "PantallaPrincipal"},
    };
    for (const auto& o : otras) {
        SCOPED_TRACE(o.pantalla);
        // A road taken replaces the menu, so each tap starts from a new one. The companion row is
        // needed for the tap at 500, which would otherwise land on the search row.
        abrirMenu(true);
        tocar(o.toque);
        EXPECT_TRUE(abrio(o.pantalla));
    }
}

TEST_F(NuevaPartidaTest, TheBackKeyLeadsToTheMainScreenClosesAPopupWithTheBannerAndWaitsOutTheOverlay) {
    PantallaNuevaPartida* p = abrirMenu();
    atras();
    EXPECT_TRUE(abrio("PantallaPrincipal"));

    p = abrirMenu();
    tocar(eng::Vec2(240, b(false) - 160));  // the solo confirmation
    ASSERT_TRUE(p->hayPopup);
    atras();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    esperarCierre(p);
    EXPECT_TRUE(sigue(p));
    // The back key must not count as accepting: an accepted confirmation would have asked the Java
    // layer for the video.
    EXPECT_EQ(java->count("mostrarVideo"), 0u);  // closed as a cancel

    tocar(eng::Vec2(240, b(false) - 80));  // the random opponent: the overlay is up
    ASSERT_TRUE(p->hayCargando);
    atras();
    EXPECT_TRUE(sigue(p));
    // Still the one message from the popup's closing: under the overlay the key neither leaves the
    // screen nor asks for the banner again.
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
}

TEST_F(NuevaPartidaTest, ARandomOpponentIsAskedForOnceAndTheMainScreenListsTheNewMatch) {
    PantallaNuevaPartida* p = abrirMenu();
    tocar(eng::Vec2(240, b(false) - 80));
    ASSERT_EQ(http->count(), 1u);
    // The request identifies the player by id and name and gives the language. The opponent is not
    // named in it, since the action itself asks for a random one.
    test::esperarCuerpo(http->at(0), conSobre({{"idUsuario", test::ID_JUGADOR},
                                               {"nombre", test::NOMBRE_JUGADOR},
                                               {"idioma", "es"},
                                               {"accion", "partida_aleatoria"}}));
    EXPECT_EQ(http->at(0).url, Constantes::SERVER());
    EXPECT_TRUE(p->hayCargando);

    // While it is on its way no row answers.
    for (const float y : {b(false) - 80, b(false) - 160, 660.0f}) tocar(eng::Vec2(240, y));
    // The taps fall on the random row itself, the solo row and the friends row. An unchanged count
    // rules out a second match request, the missing popup rules out the solo confirmation, and the
    // menu still being there rules out the friends list.
    EXPECT_EQ(http->count(), 1u);
    EXPECT_FALSE(p->hayPopup);
    EXPECT_TRUE(sigue(p));

    eng::LogSink::instance().clear();
    responder(test::ACEPTADA);
    EXPECT_TRUE(abrio("PantallaPrincipal"));
}

TEST_F(NuevaPartidaTest, ARefusedOrFailedNewMatchShowsTheReplyAlertWithNoResend) {
    // The two failures take their text from different places: a refusal shows the message of the
    // server's reply as it came, while an unreachable server has no reply and gets the translated
    // connection error.
    const struct {
        const char* caso;
        bool falla;
        std::string alerta;
    } casos[] = {{"refused", false, "error_servidor"}, {"unreachable", true, T("ERROR_CONEXION")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        empezarDeNuevo();
        // The new request is measured against this count, so requests made by an earlier pass do
        // not matter.
        const size_t antes = http->count();
        PantallaNuevaPartida* p = abrirMenu();
        tocar(eng::Vec2(240, b(false) - 80));
        if (c.falla)
            fallar();
        else
            responder(test::REHUSADA);
        EXPECT_FALSE(p->hayCargando);
        EXPECT_EQ(textoAlerta(p), c.alerta);
        // Exactly the original request: showing the alert must not send it a second time, which
        // could create two matches.
        EXPECT_EQ(http->count(), antes + 1);
        EXPECT_TRUE(sigue(p));
    }
}

TEST_F(NuevaPartidaTest, TheSoloRoscoAsksFirstAndCancellingDoesNothing) {
    PantallaNuevaPartida* p = abrirMenu();
    tocar(eng::Vec2(240, b(false) - 160));
    ASSERT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("desea_ver_video_jugar_solo")), nullptr);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "alerta_borrar_partida.png"), nullptr);
    asentarPopup(p);
    captura("nueva_partida_solo_confirmacion");
    // The picture asks; it says nothing of deleting (the delete confirmations share it).
    const std::vector<std::string> textos = test::textosVisibles();
    // Looks through all the visible texts, not just the title, so a deleting word anywhere on the
    // screen would be found.
    EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                            [](const std::string& t) { return t.find("BORRAR") != std::string::npos; }),
              0);
    cerrarPopup(p);
    aterrizar();
    EXPECT_EQ(java->count("mostrarVideo"), 0u);
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_TRUE(sigue(p));
}

TEST_F(NuevaPartidaTest, TheVideosAnswersDecideOnTheSoloRoscoRequest) {
    // The answers lead to three outcomes. A video watched to its end, or one that could not be
    // shown, sends the request, so a player is not blocked for lack of ads. A map whose terminado
    // is false or missing brings the alert. A value that is not a map ends the wait with neither
    // request nor alert.
    const struct {
        const char* caso;
        const char* respuesta;
        eng::Value valor;
        bool pide;
        bool alerta;
    } casos[] = {
        {"watched to its end", "videoCerrado", eng::ValueMap{{"terminado", true}}, true, false},
        {"closed early", "videoCerrado", eng::ValueMap{{"terminado", false}}, false, true},
        {"no terminado member", "videoCerrado", eng::ValueMap{{"otro", 1}}, false, true},
        {"not a map", "videoCerrado", eng::Value("hola"), false, false},
        {"no video could be shown", "errorVerVideoPubliCompleto", eng::Value(), true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        empezarDeNuevo();
        const size_t antes = http->count();
        // Java messages are counted from here, as the requests are, so one more means that this
        // pass asked for the video once.
        const size_t videos = java->count("mostrarVideo");
        PantallaNuevaPartida* p = abrirMenu();
        aceptarSolo(p);
        // Registered for the video's answers, with the overlay up until one comes.
        EXPECT_EQ(java->count("mostrarVideo"), videos + 1);
        EXPECT_TRUE(p->hayCargando);
        EXPECT_TRUE(PuentePlataforma::estaRegistrado(PantallaNuevaPartida::GRUPO_VIDEO, "videoCerrado"));
        EXPECT_TRUE(
            PuentePlataforma::estaRegistrado(PantallaNuevaPartida::GRUPO_VIDEO, "errorVerVideoPubliCompleto"));

        java->send(c.respuesta, c.valor);
        aterrizar();
        // One answer takes the whole group away, including the answer that did not come. Were the
        // other left registered, a late one could start a second request for the same video.
        EXPECT_FALSE(PuentePlataforma::estaRegistrado(PantallaNuevaPartida::GRUPO_VIDEO, "videoCerrado"));
        EXPECT_FALSE(
            PuentePlataforma::estaRegistrado(PantallaNuevaPartida::GRUPO_VIDEO, "errorVerVideoPubliCompleto"));
        if (c.pide) {
            ASSERT_EQ(http->count(), antes + 1);
            test::esperarCuerpo(http->at(antes), conSobre({{"idUsuario", test::ID_JUGADOR},
                                                           {"nombre", test::NOMBRE_JUGADOR},
                                                           {"idioma", "es"},
                                                           {"accion", "partida_jugar_solo_rosco"}}));
            // The wait for the video passes straight into the wait for the server, so the overlay
            // is up again or still up; with no request to wait for, it must be gone.
            EXPECT_TRUE(p->hayCargando);
        } else {
            EXPECT_EQ(http->count(), antes);
            EXPECT_FALSE(p->hayCargando);
        }
        EXPECT_EQ(textoAlerta(p), c.alerta ? T("error_video_no_terminado") : "");
    }
}

TEST_F(NuevaPartidaTest, AnAcceptedSoloRoscoOpensTheSoloBoardWithTenSecondsPerRoundWhateverTheReplySaid) {
    PantallaNuevaPartida* p = abrirMenu();
    aceptarSolo(p);
    // The quickest way to the request: the answer that no video could be shown needs no terminado
    // value and counts as permission to play.
    java->send("errorVerVideoPubliCompleto");
    aterrizar();
    ASSERT_EQ(http->count(), 1u);
    responder(RESPUESTA_SOLO);
    auto* tablero = abierta<PantallaTablero>();
    ASSERT_NE(tablero, nullptr);
    EXPECT_TRUE(tablero->jugarSolo);
    const DatosPartida* datos = tablero->datosPartida.get();
    ASSERT_NE(datos, nullptr);
    // The identifier and the rosco come from the reply.
    EXPECT_EQ(datos->idPartida, "900");
    // From here to the seconds the reply is overruled. It said state 0, turn 0, round 3, language
    // en and seconds 1, 2, 3, 4; the solo match has the started state, turn 1, round 0, the
    // player's es and ten seconds in each of the four places. Copying any of these from the reply
    // would make its check fail.
    EXPECT_EQ(datos->estado, Constantes::ESTADO_PARTIDA_INICIADA);
    EXPECT_EQ(datos->tuturno, 1);
    EXPECT_EQ(datos->ronda, 0);
    EXPECT_EQ(datos->idioma, "es");
    EXPECT_EQ(datos->segundos1, (std::vector<std::string>{"10", "10", "10", "10"}));
    ASSERT_EQ(datos->rosco.size(), 1u);
    EXPECT_EQ(datos->rosco[0]->palabra, "abeto");
    EXPECT_EQ(PantallaTablero::tiempoInicial(datos->segundos1), 220);
}

TEST_F(NuevaPartidaTest, ARefusedSoloRoscoShowsTheServersMessageAndTheMenuStays) {
    PantallaNuevaPartida* p = abrirMenu();
    aceptarSolo(p);
    java->send("errorVerVideoPubliCompleto");
    aterrizar();
    responder(test::REHUSADA);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_EQ(textoAlerta(p), "error_servidor");
    // The one request was the refused one: after the alert the solo match is not asked for again,
    // and the player stays on the menu to choose anew.
    EXPECT_EQ(http->count(), 1u);
    EXPECT_TRUE(sigue(p));
}

}  // namespace
