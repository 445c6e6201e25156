// The match screen as a player sees it: the whole build as one table, the rounds table and totals by round and
// turn, every state with its text, play button, bell and popup, the final view by result, the saved play sent
// before anything else, the id entry, the reload, the back key and the full-screen ad cadence.
#include <limits>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "dialogs/Piezas.h"
#include "lobby/PantallaTerminadas.h"
#include "tests/match/PartidaTest.h"

namespace {

using Piezas::BOLD;
using test::CONTRINCANTE;
using test::PARTIDA;

// One frame at 60 per second plus a tiny margin, so that rounding in the clock does not fail a
// comparison. The timing checks allow 2 * FRAME, about 0.033 seconds.
constexpr double FRAME = 1.0 / 60 + 1e-6;
// Colour of the higher of the two totals: 19 against 9 paints the 19. With equal totals neither is
// green.
const eng::Color3B VERDE{102, 204, 0};

// A label row: bold, with its size, centred, white unless given.
test::Elemento etiqueta(const std::string& texto, eng::Vec2 pos, float tamano, int z = 0,
                        eng::Color3B color = eng::Color3B::white()) {
    // The colour is not among the values given in the braces, so it is set afterwards.
    test::Elemento e{texto, pos, z, BOLD, tamano};
    e.color = color;
    return e;
}
// A score of the rounds table: bold 40 in a 240 x 50 box, centred.
test::Elemento marcador(const std::string& texto, eng::Vec2 pos) {
    return test::texto(texto, pos, BOLD, 40, {240, 50});
}
test::Elemento imagen(const std::string& nombre, eng::Vec2 pos, int z = 0) {
    test::Elemento e = test::imagen(nombre, pos);
    e.z = z;
    return e;
}

// Fixture that reads the rounds table back from the screen. The labels have no names, so they are
// recognised by exact position and font size; moving a row or changing a size in the screen means
// changing these numbers too.
class PartidaPantallaTest : public test::PartidaTest {
protected:
    // The texts of the rounds table, row by row, own then the opponent's.
    std::vector<std::string> filas() const {
        std::vector<std::string> out;
        // The rows stand 75 apart, at 605 - 75 * round: 530 for round 1 down to 305 for round 4.
        // Walking y first and x second gives the order own, opponent, own, opponent. A label left
        // over from an earlier build at the same place would add an entry and break the
        // comparison.
        for (float y : {530.0f, 455.0f, 380.0f, 305.0f})
            for (float x : {90.0f, 390.0f})
                for (eng::Label* l : h.findAllOfType<eng::Label>([&](eng::Label* l) {
                         return l->getPosition() == eng::Vec2(x, y) && l->getFontSize() == 40;
                     }))
                    out.push_back(l->getString());
        return out;
    }
    // Takes x 91 for the player's total and 390 for the opponent's. It returns null when there is
    // none and also when there are several, so a total drawn twice fails like a missing one.
    eng::Label* total(float x) const {
        auto todos = h.findAllOfType<eng::Label>(
            [&](eng::Label* l) { return l->getPosition() == eng::Vec2(x, 217) && l->getFontSize() == 50; });
        return todos.size() == 1 ? todos.front() : nullptr;
    }
};

// ---- the build

TEST_F(PartidaPantallaTest, MyTurnInRoundTwoBuildsEveryElementInItsPlace) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    PantallaPartida* p = abrirPartida(registro());
    ASSERT_NE(p, nullptr);
    // TAG_ESCENA_JUEGO marks the scene of a round; the match screen must not carry it.
    EXPECT_NE(h.scene()->getTag(), TAG_ESCENA_JUEGO);
    EXPECT_TRUE(h.scene()->isPhysicsEnabled());
    EXPECT_EQ(p->getTag(), TAG_PANTALLA);
    EXPECT_EQ(p->idPartida, PARTIDA);
    EXPECT_EQ(p->idJugadorContrin, CONTRINCANTE);
    // As many children as the table below has rows, so an extra node on the screen is noticed too.
    EXPECT_EQ(p->getChildren().size(), 28u);
    // Round 2 is open and mine to play. Its row shows dashes for both players, and its icon is
    // there twice at (240, 455), plain and lit. Rounds 3 and 4 have dashes but no icon. The own
    // total is 19 although 12 is the one own score on view, and it is green because it beats the
    // opponent's 9.
    test::comprobarTabla(p, {imagen("fondo_partida.jpg", {240, 400}),
                             imagen("ico_volver.png", {40, 762}, 10),
                             imagen("ico_refresh.png", {440, 762}, 1),
                             imagen("sonido_on.png", {45, 35}, 10),
                             imagen("ico_amigo.png", {144, 35}, 1),
                             imagen("ico_fb_tab.png", {240, 35}, 1),
                             imagen("bt_juego_chat_off.png", {433, 35}, 1),
                             etiqueta(T("tu"), {85, 580}, 26, 1),
                             imagen("avatar_generico_grande.png", {90, 660}, 1),
                             etiqueta("Begoña", {390, 580}, 22, 1),
                             imagen("avatar_generico_grande.png", {390, 660}, 1),
                             marcador("12", {90, 530}),
                             marcador("9", {390, 530}),
                             imagen("ico_juego_5.png", {240, 530}),
                             marcador("-", {90, 455}),
                             marcador("-", {390, 455}),
                             imagen("ico_juego_3.png", {240, 455}),
                             marcador("-", {90, 380}),
                             marcador("-", {390, 380}),
                             marcador("-", {90, 305}),
                             marcador("-", {390, 305}),
                             imagen("ico_juego_3_on.png", {240, 455}),
                             etiqueta("19", {91, 217}, 50, 0, VERDE),
                             etiqueta("9", {390, 217}, 50),
                             etiqueta(T("jugando"), {240, 763}, 36),
                             imagen("bt_campana_off.png", {334, 35}, 1),
                             imagen("bt_jugar.png", {240, 121}),
                             test::rotulo(T("jugar"), {240, 124}, 32)});
    EXPECT_TRUE(faltanEnElPaquete().empty()) << faltanEnElPaquete().front();
    // With no saved play waiting, building from a record needs no request.
    EXPECT_EQ(http->count(), 0u);
    EXPECT_EQ(java->count("cargarPublicidadCompleta"), 0u);
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);
    captura("partida_mi_turno");
}

// The opponent's scores of a round stay hidden and uncounted while that round is open on either side; my own
// only while it is mine to play.
TEST_F(PartidaPantallaTest, TheRoundsTableShowsAndCountsByRoundAndTurn) {
    // One record of a started match with what the table must show for it. filas follows the order
    // of the helper above: own and opponent's score, row by row.
    struct Caso {
        const char* nombre;
        int tuturno;
        int ronda;
        std::vector<std::string> segundos1;
        std::vector<std::string> filas;
        std::string propio, suyo;
        int coloreado;  // 0 none, 1 own, 2 the opponent's
        std::string resaltado;
    };
    const Caso casos[] = {
        {"round 3, my turn",
         1,
         3,
         {"12", "7", "0", "0"},
         {"12", "9", "7", "15", "-", "-", "-", "-"},
         "19",
         "24",
         2,
         "ico_juego_1_on.png"},
        {"round 3, the other's turn",
         0,
         3,
         {"12", "7", "11", "0"},
         {"12", "9", "7", "15", "11", "-", "-", "-"},
         "30",
         "24",
         1,
         "ico_juego_1_on.png"},
        {"round 5, my turn",
         1,
         5,
         {"12", "7", "11", "3"},
         {"12", "9", "7", "15", "11", "20", "3", "0"},
         "33",
         "44",
         2,
         ""},
        {"round 0", 1, 0, {"12", "7", "11", "3"}, {"-", "-", "-", "-", "-", "-", "-", "-"}, "0", "0", 0, ""},
        {"round 9", 1, 9, {"12", "7", "11", "3"}, {"-", "-", "-", "-", "-", "-", "-", "-"}, "0", "0", 0, ""},
        {"a turn of neither",
         4,
         2,
         {"12", "7", "0", "0"},
         {"12", "9", "7", "15", "-", "-", "-", "-"},
         "19",
         "24",
         2,
         "ico_juego_3_on.png"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto d = registro(1, c.tuturno, c.ronda);
        d->segundos1 = c.segundos1;
        d->segundos2 = {"9", "15", "20", "0"};
        d->minijuegos = {"5", "3", "1", "6"};
        ASSERT_NE(abrirPartida(d), nullptr);
        EXPECT_EQ(filas(), c.filas);
        ASSERT_NE(total(91), nullptr);
        ASSERT_NE(total(390), nullptr);
        EXPECT_EQ(total(91)->getString(), c.propio);
        EXPECT_EQ(total(390)->getString(), c.suyo);
        // Each total is compared with its own code, so coloreado 0 demands that neither is green,
        // as with 0 against 0.
        EXPECT_EQ(total(91)->getColor() == VERDE, c.coloreado == 1);
        EXPECT_EQ(total(390)->getColor() == VERDE, c.coloreado == 2);
        // A lit icon has both the minigame prefix and the "_on.png" ending. Testing both keeps out
        // other pictures with that ending, such as sonido_on.png.
        const auto resaltados = h.findAll([](eng::Node* n) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            return s && s->imageName().ends_with("_on.png") && s->imageName().starts_with("ico_juego_");
        });
        // Rounds without a minigame to light, here 0, 5 and 9, must have none at all.
        ASSERT_EQ(resaltados.size(), c.resaltado.empty() ? 0u : 1u);
        if (!c.resaltado.empty()) {
            EXPECT_EQ(static_cast<eng::Sprite*>(resaltados[0])->imageName(), c.resaltado);
            // The lit icon belongs to the open round's row: round 3 gives 605 - 225 = 380.
            EXPECT_EQ(resaltados[0]->getPosition(), eng::Vec2(240, 605 - 75 * c.ronda));
        }
        // The number kept by the screen has to agree with the text on the label.
        EXPECT_EQ(pantalla->totalPropio, std::stoi(c.propio));
    }
}

TEST_F(PartidaPantallaTest, FourRoundsOfTheLargestIntTotalWithoutOverflow) {
    // Round 5 closes the four minigame rounds, so all four scores of both players enter the
    // totals.
    auto d = registro(1, 0, 5);
    // The true sum is 8589934588, four times what an int can hold. The total has to stop at
    // 2147483647 and not wrap round to a negative number.
    d->segundos1 = {"2147483647", "2147483647", "2147483647", "2147483647"};
    // The last text does not fit in an int even on its own, so reading the score is put to the
    // test as well as adding it up.
    d->segundos2 = {"2147483647", "2147483647", "2147483647", "99999999999999999999"};
    ASSERT_NE(abrirPartida(d), nullptr);
    EXPECT_EQ(total(91)->getString(), "2147483647");
    EXPECT_EQ(total(390)->getString(), "2147483647");
    EXPECT_EQ(pantalla->totalPropio, std::numeric_limits<int>::max());
}

// Minigame numbers other than "1" to "6" name no icon and offer no round; nor do rounds outside 1 to 5.
TEST_F(PartidaPantallaTest, UnexpectedMinigameNumbersOrRoundsNameNoPictureAndOfferNoRound) {
    struct Caso {
        const char* nombre;
        int ronda;
        std::vector<std::string> minijuegos;
    };
    // "../x" would become part of a picture's name if it were used unchecked, and "17" is a number
    // with no minigame. The round cases keep valid minigames, so there it is the round alone that
    // must be turned down. Round -4 checks the lower side, where a test against the maximum alone
    // would let it through.
    const Caso casos[] = {
        {"numbers out of 1 to 6", 2, {"../x", "17"}},
        {"round 0", 0, {"5", "3", "1", "6"}},
        {"round -4", -4, {"5", "3", "1", "6"}},
        {"round 6", 6, {"5", "3", "1", "6"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto d = registro(1, 1, c.ronda);
        d->minijuegos = c.minijuegos;
        PantallaPartida* p = abrirPartida(d);
        ASSERT_NE(p, nullptr);
        // Neither plain nor lit icons may appear, for the valid entries of the list either.
        EXPECT_TRUE(h.findAll([](eng::Node* n) {
                         auto* s = dynamic_cast<eng::Sprite*>(n);
                         return s && s->imageName().starts_with("ico_juego_");
                     }).empty());
        // Nothing was even looked up under a wrong name: a failed lookup would have been recorded
        // as missing.
        EXPECT_TRUE(faltanEnElPaquete().empty());
        // The button is still built in these cases; it is its tap that has no effect.
        ASSERT_NE(p->btJugar, nullptr);
        h.tap(p->btJugar);
        // One step gives a wrongly requested scene change the chance to happen before the screen
        // is checked.
        h.step();
        EXPECT_EQ(test::partidaAbierta(), p);
        EXPECT_FALSE(p->hayPopup);
        EXPECT_EQ(p->accion, "");
    }
}

// ---- the state part

TEST_F(PartidaPantallaTest, EachStateShowsItsTextPlayButtonBellAndPopup) {
    // One record with everything its state part must show. An empty text stands for an element
    // that must be absent, apart from textoEstado, whose label exists with no text.
    struct Caso {
        const char* nombre;
        int estado, tuturno, ronda, ganador;
        bool venimosTablero;
        std::string textoEstado;
        std::string jugar;    // the play button's picture, "" for none
        std::string rotulo;   // its caption
        std::string campana;  // "" for none
        bool suena;           // the bell takes taps
        bool tabla;           // the rounds table is shown
        bool final;           // the final view
        std::string popup;    // a picture of the popup up, "" for none
    };
    const std::string jugando = T("jugando");
    // Under state 1 the turn, the round and the winner decide; under the other states the state
    // settles it. On my turn the bell is there but inert, on the other's turn it rings. A winner
    // on my turn changes the caption and not the view, whereas on the other's turn in round 5 it
    // brings the final view, with the bell kept and no play button. Coming from the board drops
    // the notice that the rosco is done. States 0 and 9 get the table without controls.
    const Caso casos[] = {
        {"my turn, round 2", 1, 1, 2, -1, false, jugando, "bt_jugar.png", T("jugar"), "bt_campana_off.png", false,
         true, false, ""},
        {"my turn, the rosco", 1, 1, 5, -1, false, jugando, "bt_jugar_rosco_01.png", "", "bt_campana_off.png",
         false, true, false, ""},
        {"my turn with a result", 1, 1, 3, 977, false, jugando, "bt_jugar.png", T("revancha"),
         "bt_campana_off.png", false, true, false, ""},
        {"the other's turn, round 2", 1, 0, 2, -1, false, jugando, "", "", "bt_campana.png", true, true, false,
         ""},
        {"the other's turn, rosco done", 1, 0, 5, -1, false, jugando, "", "", "bt_campana.png", true, true, false,
         "pop_minijuego_terminado.png"},
        {"the other's turn, rosco done, from the board", 1, 0, 5, -1, true, jugando, "", "", "bt_campana.png",
         true, true, false, ""},
        {"the other's turn, a result", 1, 0, 5, 7, false, "", "", "", "bt_campana.png", true, false, true, ""},
        {"finished", 2, 0, 5, 7, false, "", "bt_jugar.png", T("revancha"), "", false, false, true, ""},
        {"given up", 3, 0, 3, 977, false, T("caducada"), "bt_jugar.png", T("revancha"), "", false, true, false,
         "alerta_nueva_partida.png"},
        {"expired", 4, 1, 3, -1, false, T("cancelada"), "bt_jugar.png", T("revancha"), "", false, true, false,
         "alerta_nueva_partida.png"},
        {"waiting for an opponent", 0, 1, 1, -1, false, "", "", "", "", false, true, false, ""},
        {"a state this client does not know", 9, 0, 2, -1, false, "", "", "", "", false, true, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Twelve openings in a row would push the ad counter up to the point where an ad holds the
        // taps, so it starts from zero in each case.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
        PantallaPartida* p = abrirPartida(registro(c.estado, c.tuturno, c.ronda, c.ganador), c.venimosTablero);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->labelEstado, nullptr);
        EXPECT_EQ(p->labelEstado->getString(), c.textoEstado);
        EXPECT_EQ(p->labelEstado->getPosition(), eng::Vec2(240, 763));
        if (c.jugar.empty()) {
            // Without a button the pointer has to be null, not left pointing to an invisible one;
            // other tests rely on that.
            EXPECT_EQ(p->btJugar, nullptr);
        } else {
            ASSERT_NE(p->btJugar, nullptr);
            EXPECT_EQ(p->btJugar->imageName(), c.jugar);
            EXPECT_EQ(p->btJugar->getPosition(), eng::Vec2(240, 121));
            const auto rotulos = h.findAllOfType<eng::Label>(p, [](eng::Label* l) {
                return l->getPosition() == eng::Vec2(240, 124) && l->getFontSize() == 32;
            });
            // The rosco's button has its text in the picture, so it is the one button expected
            // without a label.
            EXPECT_EQ(rotulos.size(), c.rotulo.empty() ? 0u : 1u);
            if (!rotulos.empty()) {
                EXPECT_EQ(rotulos[0]->getString(), c.rotulo);
            }
        }
        eng::Sprite* campana = h.findByImage(p, c.campana.empty() ? "bt_campana" : c.campana);
        EXPECT_EQ(campana != nullptr, !c.campana.empty());
        if (campana) {
            EXPECT_EQ(campana->getPosition(), eng::Vec2(334, 35));
        }
        // btCampana is set just when the bell takes taps. The inert bell is drawn but leaves the
        // pointer null, which is why the tap below goes to the sprite that was found.
        EXPECT_EQ(p->btCampana != nullptr, c.suena);
        // The reminder that it is the other's turn depends on state and turn alone, so it is there
        // with a popup up and in the final view too.
        EXPECT_EQ(h.findByText(p, T("le_toca_jugar")) != nullptr, c.estado == 1 && c.tuturno == 0);
        EXPECT_EQ(total(91) != nullptr, c.tabla);
        EXPECT_EQ(h.findByText(p, "Aciertos: 18") != nullptr, c.final);
        // The opaque background of the result belongs to finished matches. The final view of a
        // started match does without it.
        EXPECT_EQ(h.findByImage(p, "fondo.jpg") != nullptr, c.estado == 2);
        EXPECT_EQ(p->hayPopup, !c.popup.empty());
        if (!c.popup.empty()) {
            EXPECT_NE(h.findByImage(p->ventanaAlerta, c.popup), nullptr);
        }
        // Expired and given-up matches open with their offer already tagged; in the other states
        // nothing is pending until a tap.
        EXPECT_EQ(p->accion, c.estado == 3 || c.estado == 4 ? PantallaPartida::ACCION_NUEVA : "");

        // A bell that rings asks for a reminder; an inert one takes no tap.
        if (campana && !p->hayPopup) {
            // Requests pile up across the cases, so the difference is what counts and not the
            // total.
            const size_t antes = peticiones("ding").size();
            h.tap(campana);
            EXPECT_EQ(peticiones("ding").size() - antes, c.suena ? 1u : 0u);
            // Answers the reminder so that its overlay does not stay up.
            if (c.suena) responderUltima(test::rechazada("ERROR_CONEXION"));
        }
        // nombre is a plain character pointer; the std::string makes this compare the text and not
        // the address.
        if (c.nombre == std::string("the other's turn, rosco done")) {
            asentarPopup(p);
            EXPECT_NE(
                h.findByText(p->ventanaAlerta,
                             "Ya has jugado el Rosco\n18 aciertos y 6 fallos\nEspera a que el oponente juegue"),
                nullptr);
            captura("partida_rosco_completo_espera");
        }
        if (c.estado == 3) {
            asentarPopup(p);
            EXPECT_NE(h.findByText(p->ventanaAlerta, T("partida_caducada")), nullptr);
            EXPECT_NE(h.findByText(p->ventanaAlerta, T("volver_jugar")), nullptr);
            captura("partida_abandonada");
        }
        if (c.estado == 4) {
            EXPECT_NE(h.findByText(p->ventanaAlerta, T("partida_cancelada")), nullptr);
        }
        http->holdAll();
    }
}

// The final view by result: the picture and its sound, the players moved down, hits and misses of both.
TEST_F(PartidaPantallaTest, TheFinalViewShowsTheResultWithItsSoundAndTheRoscoOfBoth) {
    // sonido is null for a result that plays nothing.
    struct Caso {
        const char* nombre;
        int ganador;
        const char* imagen;
        const char* sonido;
    };
    const Caso casos[] = {
        {"won", test::ID_JUGADOR, "alerta_ganar_partida.jpg", "sonido/partida_ganada.mp3"},
        {"lost", CONTRINCANTE, "alerta_perder_partida.jpg", "sonido/partida_perdida.mp3"},
        {"tied", 0, "alerta_empate_partida.jpg", nullptr},
    };
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The list of sounds grows from case to case, so it is emptied before each build.
        audio->played.clear();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
        PantallaPartida* p = abrirPartida(registro(2, 0, 5, c.ganador));
        ASSERT_NE(p, nullptr);
        // The players stand 280 lower than in the normal build: names go from 580 to 300 and
        // pictures from 660 to 380. The opponent's name also moves from x 390 to 385. The hits and
        // misses take their place below the names, and the button keeps its usual position.
        test::comprobarTabla(
            p, {imagen("fondo.jpg", {240, 400}), imagen(c.imagen, {240, 400}), etiqueta(T("tu"), {85, 300}, 26, 1),
                imagen("avatar_generico_grande.png", {90, 380}, 1), etiqueta("Begoña", {385, 300}, 22, 1),
                imagen("avatar_generico_grande.png", {390, 380}, 1), etiqueta("Aciertos: 18", {90, 260}, 30),
                etiqueta("Fallos: 6", {90, 220}, 30), etiqueta("Aciertos: 15", {390, 260}, 30),
                etiqueta("Fallos: 9", {390, 220}, 30), imagen("bt_jugar.png", {240, 121}),
                etiqueta(T("revancha"), {240, 124}, 32)});
        EXPECT_EQ(p->labelEstado->getString(), "");
        // The state label is kept, empty and in its usual place, so code that writes to it does
        // not need a null check here.
        EXPECT_EQ(p->labelEstado->getPosition(), eng::Vec2(240, 763));
        // The setting is on, so the empty list for the draw means that a draw has no sound, not
        // that sound was off.
        EXPECT_EQ(audio->played, c.sonido ? std::vector<std::string>{c.sonido} : std::vector<std::string>{});
        if (c.ganador == 0) captura("partida_empate");
        if (c.ganador == test::ID_JUGADOR) captura("partida_ganada");
    }
}

// The player who finished the rosco first sees the result on his turn: the server hears he saw it at each build.
TEST_F(PartidaPantallaTest, SeeingTheResultFirstTellsTheServerAtEachBuildAndCoversTheTable) {
    // Still state 1 and my turn, but with a winner. Naming the player as the first to finish is
    // what turns this into the final view and the message to the server; the same state without it
    // keeps the normal view.
    auto d = registro(1, 1, 5, CONTRINCANTE);
    d->idUsuPrimerAcabar = test::ID_JUGADOR;
    PantallaPartida* p = abrirPartida(d);
    // Sent by the build itself, without a tap.
    ASSERT_EQ(peticiones("rosco_visto_acabar_partida").size(), 1u);
    test::esperarPeticionPartida(
        peticiones("rosco_visto_acabar_partida")[0],
        {{"idPartida", PARTIDA}, {"idUsuario", test::ID_JUGADOR}, {"accion", "rosco_visto_acabar_partida"}});
    EXPECT_EQ(p->labelEstado->getString(), "");
    EXPECT_NE(h.findByImage(p, "alerta_perder_partida.jpg"), nullptr);
    // The rounds table is still there under the result. In a finished match it is not built at
    // all.
    EXPECT_NE(total(91), nullptr);
    EXPECT_EQ(p->btJugar->imageName(), "bt_jugar.png");
    ASSERT_NE(h.findByText(p, T("revancha")), nullptr);
    EXPECT_EQ(h.findByText(p, T("revancha"))->getPosition(), eng::Vec2(240, 124));
    // The message goes out in silence: the player can use the screen while it is on its way.
    EXPECT_FALSE(p->hayCargando);
    captura("partida_resultado_primero");

    // Its reply is not read, and leaves an overlay raised meanwhile as it is.
    p->mostrarCargando();
    responderUltima(test::rechazada("lo que sea"));
    // Had the reply been handled like the others, it would have hidden this overlay and raised an
    // alert with the refusal.
    EXPECT_TRUE(p->hayCargando);
    EXPECT_FALSE(p->hayPopup);

    // Another build from the server's record sends it again.
    p->ocultarCargando();
    // The overlay raised by hand had to go first, because it swallows taps.
    h.tap(p->btRefrescar);
    // The new record replaces the old one, so it must name the first player to finish again, here
    // as the text "7", or the rebuilt screen would have no reason to send the message.
    responderUltima(
        test::conPartida(test::miembrosPartida(PARTIDA, 1, 1, 5, CONTRINCANTE) + R"(,"idUsuPrimerAcabar":"7")"));
    EXPECT_EQ(peticiones("rosco_visto_acabar_partida").size(), 2u);
}

TEST_F(PartidaPantallaTest, WithTheChatHiddenTheChatButtonIsThereUnseenAndTakesNoTap) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    auto d = registro();
    // A chat value of 1 selects the "on" picture. It must not make the hidden button visible.
    d->chat = 1;
    PantallaPartida* p = abrirPartida(d);
    // The button exists even when hidden, so code that changes its picture can count on the
    // pointer.
    ASSERT_NE(p->btChat, nullptr);
    EXPECT_EQ(p->btChat->imageName(), "bt_juego_chat_on.png");
    EXPECT_FALSE(p->btChat->isVisible());
    // The tap goes to the place on the screen where the button would be, as a player's finger
    // would.
    h.tap(eng::Vec2(433, 35));
    EXPECT_FALSE(p->hayPopup);
    EXPECT_FALSE(p->chatAbierto);
}

// ---- the saved play

TEST_F(PartidaPantallaTest, APendingSavedPlayIsSentFirstAndTheScreenIsBuiltOnceItIsAccepted) {
    // A play stored under an older session: its deviceID and token no longer hold, and the request
    // below must carry the current ones while the other members stay as saved.
    const std::string guardada =
        R"({"idPartida":"p-55","idUsuario":7,"ronda":2,"segundos":14,"accion":"toma_jugada","version":"2",)"
        R"("deviceID":"viejo","token":"caducado"})";
    // Stored before the screen opens, because it is the build that looks for a pending play.
    JugadaGuardada::guardar(PARTIDA, guardada);
    PantallaPartida* p = abrirPartida(registro());
    // Drawn in z order: the back button on top.
    test::comprobarHijos(p, {imagen("fondo_partida.jpg", {240, 400}), imagen("ico_refresh.png", {440, 762}, 1),
                             imagen("ico_volver.png", {40, 762}, 10)});
    // The first send raises no overlay, which leaves back and refresh within reach while it is
    // under way.
    EXPECT_FALSE(p->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    // Sent as saved, with the session of the moment.
    test::esperarCuerpo(http->at(0), {{"idPartida", PARTIDA},
                                      {"idUsuario", test::ID_JUGADOR},
                                      {"ronda", 2},
                                      {"segundos", 14},
                                      {"accion", "toma_jugada"},
                                      {"version", "2"},
                                      {"deviceID", "dispositivo-1"},
                                      {"token", "sesion-1"}});
    captura("partida_jugada_pendiente");
    // Only back and refresh answer meanwhile: where the other buttons go, a tap does nothing.
    for (eng::Vec2 donde : {eng::Vec2(45, 35), eng::Vec2(144, 35), eng::Vec2(240, 121)}) h.tap(donde);
    EXPECT_FALSE(p->hayPopup);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_EQ(http->count(), 1u);

    // The reply to the play brings the whole match, now in round 3 and on the other's turn. It
    // clears the saved play and supplies the record for the full build.
    responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 1, 0, 3)));
    EXPECT_EQ(JugadaGuardada::leer(PARTIDA), "");
    EXPECT_EQ(p->datosPartida->ronda, 3);
    // The reduced view went: one background, one back button.
    EXPECT_EQ(h.findAllByImage(p, "fondo_partida.jpg").size(), 1u);
    EXPECT_EQ(h.findAllByImage(p, "ico_volver.png").size(), 1u);
    // Both the ringing bell and the state text come from the new record, not from the one the
    // screen was opened with.
    EXPECT_NE(p->btCampana, nullptr);
    EXPECT_EQ(p->labelEstado->getString(), T("jugando"));
    EXPECT_FALSE(p->hayCargando);
}

TEST_F(PartidaPantallaTest, ASavedPlayOfAnotherMatchOrNoJsonIsLeftAsItIs) {
    // Three ways of not matching "p-55": another match's id, an id that is a number and not a
    // text, and a text that is no JSON at all. In each one the normal screen is built.
    for (const std::string& guardada : {std::string(R"({"idPartida":"otra","segundos":3})"),
                                        std::string(R"({"idPartida":55})"), std::string("no es json")}) {
        SCOPED_TRACE(guardada);
        JugadaGuardada::guardar(PARTIDA, guardada);
        PantallaPartida* p = abrirPartida(registro());
        EXPECT_EQ(http->count(), 0u);
        EXPECT_NE(p->btJugar, nullptr);
        // The text is kept byte for byte: a play that is not recognised is neither sent nor
        // erased.
        EXPECT_EQ(JugadaGuardada::leer(PARTIDA), guardada);
    }
}

TEST_F(PartidaPantallaTest,
       ARefusedSavedPlayIsResentUnderTheOverlayThenAlertedAndTheMatchGoneLeadsToTheMainScreen) {
    JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":14,"accion":"toma_jugada"})");
    PantallaPartida* p = abrirPartida(registro());
    // The first send fails, and the resend goes out by itself.
    fallarUltima();
    // A resend raised the overlay; its reply takes it down.
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(http->count(), 2u);
    // The saved text had no token, so the resend must add the session just as the first send does.
    EXPECT_EQ(test::texto(http->at(1), "token"), "sesion-1");
    // There are two requests by now. Twenty refusals bring twenty more resends, which makes 22.
    for (int i = 2; i <= 21; ++i) responderUltima(test::rechazada("servidor_ocupado"));
    EXPECT_EQ(http->count(), 22u);  // the first send and 21 resends
    responderUltima(test::rechazada("servidor_ocupado"));
    // The reply to the 22nd request is the last straw: the count stands still and the alert comes
    // instead.
    EXPECT_EQ(http->count(), 22u);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByText(p->ventanaAlerta, "servidor_ocupado"), nullptr);
    // Giving up for now does not lose the play: it stays stored and can be sent at a later
    // opening.
    EXPECT_NE(JugadaGuardada::leer(PARTIDA), "");
    EXPECT_EQ(p->btJugar, nullptr);  // the reduced view stays

    // The match is gone on the server: the main screen's road, the play kept.
    JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":14,"accion":"toma_jugada"})");
    abrirPartida(registro());
    // This refusal is final at the first reply. Sending again could not help when the server no
    // longer has the match, so there is no round of resends.
    responderUltima(test::rechazada("error_info_partida"));
    EXPECT_TRUE(enPrincipal());
    EXPECT_NE(JugadaGuardada::leer(PARTIDA), "");
}

TEST_F(PartidaPantallaTest, ARefreshWhileTheSavedPlayIsOnItsWayPutsNoSecondCopyInFlight) {
    JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":14,"accion":"toma_jugada"})");
    PantallaPartida* p = abrirPartida(registro());
    ASSERT_EQ(http->count(), 1u);
    h.tap(p->btRefrescar);
    EXPECT_TRUE(p->hayCargando);
    // Refreshing also withdraws the match's notifications from the device, without waiting for the
    // reply.
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 1u);
    // The play is refused: its resend queues behind the refresh.
    fallarUltima();
    ASSERT_EQ(peticiones("info_partida").size(), 1u);
    // The refresh's rebuild finds the play still pending, with its resend on the way: no second copy.
    responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 1, 1, 2)));
    // The record says it is my turn, yet there is no play button: while a play is pending the
    // reduced view holds, or the same round could be played twice.
    EXPECT_EQ(p->btJugar, nullptr);
    EXPECT_EQ(h.findAllByImage(p, "fondo_partida.jpg").size(), 1u);
    // The three requests are the first send, the refresh and one resend.
    ASSERT_EQ(http->count(), 3u);
    EXPECT_EQ(peticiones("toma_jugada").size(), 2u);
    // The resend is accepted: the full build, once.
    responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 1, 0, 3)));
    EXPECT_EQ(JugadaGuardada::leer(PARTIDA), "");
    EXPECT_NE(p->btCampana, nullptr);
    EXPECT_EQ(h.findAllByImage(p, "fondo_partida.jpg").size(), 1u);
    EXPECT_EQ(h.findAllByImage(p, "ico_volver.png").size(), 1u);
    // The accepted play brings its own record, so no further request is needed to build the
    // screen.
    EXPECT_EQ(http->count(), 3u);
}

TEST_F(PartidaPantallaTest, ASavedPlayAcceptedAfterThePlayerLeftIsClearedAllTheSame) {
    JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":14,"accion":"toma_jugada"})");
    abrirPartida(registro());
    abrirEscena(eng::Scene::create());  // the player went elsewhere
    // From here on the reply has no match screen to go to, so clearing the play cannot depend on
    // one.
    EXPECT_EQ(test::partidaAbierta(), nullptr);
    responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 1, 0, 3)));
    EXPECT_EQ(JugadaGuardada::leer(PARTIDA), "");
    // A refused one stays for the next visit.
    JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":14,"accion":"toma_jugada"})");
    abrirPartida(registro());
    abrirEscena(eng::Scene::create());
    // A refusal that would be resent with the screen open is not resent once the player has left.
    responderUltima(test::rechazada("servidor_ocupado"));
    EXPECT_NE(JugadaGuardada::leer(PARTIDA), "");
    // One send for each of the two openings.
    EXPECT_EQ(http->count(), 2u);
}

// ---- the id entry and the reload

TEST_F(PartidaPantallaTest, TheIdEntryAsksForItsMatchUnderTheOverlayAndBuildsFromTheReply) {
    // The id entry counts as an opening like the other: the counter goes from 2 to 3.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    // A string in place of a record selects the entry by id, which knows nothing of the match
    // until the server replies.
    PantallaPartida* p = abrir<PantallaPartida>(std::string("p-90"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 3);
    EXPECT_EQ(java->count("cargarPublicidadCompleta"), 0u);  // no preload on this entry
    EXPECT_TRUE(p->hayCargando);
    EXPECT_EQ(p->getChildren().size(), 1u);  // only the overlay
    ASSERT_EQ(http->count(), 1u);
    test::esperarPeticionPartida(
        http->at(0), {{"idPartida", "p-90"}, {"idUsuario", test::ID_JUGADOR}, {"accion", "info_partida"}});
    responderUltima(test::conPartida(test::miembrosPartida("p-90", 1, 0, 2)));
    EXPECT_FALSE(p->hayCargando);
    // The screen takes its id from the entry and everything else from the reply.
    EXPECT_EQ(p->idPartida, "p-90");
    EXPECT_EQ(p->datosPartida->nombreContrincante, "Begoña");
    EXPECT_NE(p->btCampana, nullptr);
    EXPECT_NE(h.findByText(p, "Begoña"), nullptr);
}

TEST_F(PartidaPantallaTest, ARefusedMatchIsAskedAgainTwentyOneTimesThenAlertedAndOnlyTheBackKeyWorks) {
    PantallaPartida* p = abrir<PantallaPartida>(std::string("p-90"));
    // Every failure up to here brings another request: the first one and 21 repeats make 22.
    for (int i = 0; i < 21; ++i) fallarUltima();
    EXPECT_EQ(peticiones("info_partida").size(), 22u);
    fallarUltima();
    // The 22nd failure adds none and leads to the alert.
    EXPECT_EQ(peticiones("info_partida").size(), 22u);
    EXPECT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("ERROR_CONEXION")), nullptr);
    // A repeat must ask for the same match; the id must not get lost along the way.
    for (const auto& r : peticiones("info_partida")) EXPECT_EQ(test::texto(r, "idPartida"), "p-90");
    // The back key closes the alert, then goes to the main screen.
    asentarPopup(p);
    // Nothing was built, so there is no button to leave by. The first press is used up by the
    // alert, and the second one leaves.
    h.pressBack();
    esperarCierre(p);
    EXPECT_EQ(test::partidaAbierta(), p);
    h.pressBack();
    EXPECT_TRUE(enPrincipal());
}

TEST_F(PartidaPantallaTest, TheIdEntryBackKeyAlwaysGoesToTheMainScreenAndDoesNothingUnderTheOverlay) {
    PantallaPartida* p = abrir<PantallaPartida>(std::string("p-90"));
    // The reply is still awaited and the overlay is up, so this press must change nothing.
    h.pressBack();
    h.step();
    EXPECT_EQ(test::partidaAbierta(), p);
    // A finished match makes the point: even then the id entry goes back to the main screen, not
    // to the finished list.
    responderUltima(test::conPartida(test::miembrosPartida("p-90", 2, 0, 5, test::ID_JUGADOR)));
    // Fatal, because with the overlay still up the next press would be ignored and the failure
    // would look like a wrong destination.
    ASSERT_FALSE(p->hayCargando);
    h.pressBack();
    EXPECT_TRUE(enPrincipal());
}

TEST_F(PartidaPantallaTest, RefreshAsksTheServerAndRebuildsTheScreenFromItsRecord) {
    PantallaPartida* p = abrirPartida(registro(1, 1, 2));
    h.tap(p->btRefrescar);
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(java->count("quitarNotificacionesPartida"), 1u);
    // The match id goes along, so that notifications of other matches are left alone.
    EXPECT_EQ(java->last("quitarNotificacionesPartida")->params,
              eng::Value(eng::ValueMap{{"idPartida", PARTIDA}}));
    ASSERT_EQ(http->count(), 1u);
    test::esperarPeticionPartida(
        http->at(0), {{"idPartida", PARTIDA}, {"idUsuario", test::ID_JUGADOR}, {"accion", "info_partida"}});
    // Taps wait for the reply.
    h.tap(p->btAmigo);
    EXPECT_EQ(http->count(), 1u);
    responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 1, 0, 3)));
    EXPECT_FALSE(p->hayCargando);
    EXPECT_EQ(p->datosPartida->ronda, 3);
    EXPECT_EQ(h.findAllByImage(p, "fondo_partida.jpg").size(), 1u);
    // Four rows with two scores each. If the earlier build had been left in place there would be
    // 16.
    EXPECT_EQ(h.findAllOfType<eng::Label>([](eng::Label* l) { return l->getFontSize() == 40; }).size(), 8u);
    EXPECT_NE(p->btCampana, nullptr);
    // The turn passed to the opponent. The pointer has to be reset in the rebuild, or it would go
    // on pointing to the button that was removed.
    EXPECT_EQ(p->btJugar, nullptr);
}

// ---- leaving

TEST_F(PartidaPantallaTest, BackGoesWhereTheRecordCameFrom) {
    for (bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "the back key" : "the back button");
        // Zero keeps the ad away from the two openings of each pass, since it would hold the taps
        // and the back key.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
        // From the finished list: back there.
        auto d = registro();
        // The record itself carries the way back, and the key and the button must both read it.
        d->volverTerminadas = true;
        PantallaPartida* p = abrirPartida(d);
        tecla ? h.pressBack() : h.tap(p->btVolver);
        EXPECT_TRUE(
            hastaQue([&] { return h.find([](eng::Node* n) { return eng::nodeCast<PantallaTerminadas>(n); }); }, 1));
        // From anywhere else: the main screen.
        p = abrirPartida(registro());
        // A default record does not have the flag, so the same two controls lead to the main
        // screen.
        tecla ? h.pressBack() : h.tap(p->btVolver);
        EXPECT_TRUE(enPrincipal());
    }
}

// A record from a reply (a refresh, the accepted saved play) keeps the way back of the screen it replaces.
TEST_F(PartidaPantallaTest, ARecordFromAReplyKeepsTheWayBackToTheFinishedList) {
    for (bool guardada : {true, false}) {
        SCOPED_TRACE(guardada ? "the saved play accepted" : "a refresh");
        if (guardada)
            JugadaGuardada::guardar(PARTIDA, R"({"idPartida":"p-55","segundos":4,"accion":"toma_jugada"})");
        auto d = registro();
        d->volverTerminadas = true;
        PantallaPartida* p = abrirPartida(d);
        if (!guardada) h.tap(p->btRefrescar);
        // This answers whichever request is open: the saved play sent at the build or the refresh
        // just tapped. Both replies replace the record.
        responderUltima(test::conPartida(test::miembrosPartida(PARTIDA, 2, 0, 5, CONTRINCANTE)));
        // Makes sure that the new record is in place, so the way back is read from it and not from
        // the one the screen opened with.
        ASSERT_EQ(p->datosPartida->estado, 2);
        ASSERT_FALSE(p->hayCargando);
        h.tap(p->btVolver);
        ASSERT_TRUE(
            hastaQue([&] { return h.find([](eng::Node* n) { return eng::nodeCast<PantallaTerminadas>(n); }); }, 1));
        // Answers the request of the list that has opened, so that nothing is left unanswered when
        // the second pass begins.
        responderUltima(R"({"correcto":"true","listaJugadasTerminadas":[]})");  // its list
    }
}

TEST_F(PartidaPantallaTest, TheBackKeyDoesNothingUnderTheOverlayAndClosesAPopupKeepingTheScreen) {
    // Round 5 on the other's turn brings up the notice that the rosco is done, which gives the key
    // a popup to close.
    PantallaPartida* p = abrirPartida(registro(1, 0, 5));
    ASSERT_TRUE(p->hayPopup);
    asentarPopup(p);
    h.pressBack();
    esperarCierre(p);
    // If the same press had also asked to leave, the scene change would show after this step.
    h.step();
    EXPECT_EQ(test::partidaAbierta(), p);

    p->mostrarCargando();
    // Here there is no popup, so what stops the key is the overlay alone.
    h.pressBack();
    h.advance(0.3);
    EXPECT_EQ(test::partidaAbierta(), p);
}

// ---- the full-screen ad

TEST_F(PartidaPantallaTest, TheThirdOpeningPreloadsTheAdAndTheFifthShowsItHoldingTapsForASecond) {
    // From 3 the opening moves the counter to 4. This one opening both loads the ad in advance and
    // asks to show it.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    const double t0 = ahora();
    PantallaPartida* p = abrirPartida(registro());
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 4);
    ASSERT_EQ(java->count("cargarPublicidadCompleta"), 1u);
    EXPECT_EQ(java->last("cargarPublicidadCompleta")->params,
              eng::Value(eng::ValueMap{{"ordenPublicidad", "orden-3"}}));
    // Taps are held from the build on, before the ad has even been requested.
    EXPECT_FALSE(p->dejamosPulsarPartida);
    ASSERT_TRUE(hastaQue([&] { return java->count("mostrarPublicidadCompleta") == 1; }, 1));
    const double pedido = java->last("mostrarPublicidadCompleta")->t;
    // The ad is asked for within two frames of the opening, not after a delay the player would
    // notice.
    EXPECT_LE(pedido - t0, 2 * FRAME);
    EXPECT_EQ(java->last("mostrarPublicidadCompleta")->params,
              eng::Value(eng::ValueMap{{"ordenPublicidad", "orden-3"}}));
    EXPECT_TRUE(p->hayCargando);
    // Both possible answers need a listener while the ad is pending: shown and closed, or nothing
    // to show.
    EXPECT_TRUE(PuentePlataforma::estaRegistrado(PublicidadAdmob::GRUPO_PUBLI, "resetearPubliCompleta"));
    EXPECT_TRUE(PuentePlataforma::estaRegistrado(PublicidadAdmob::GRUPO_PUBLI, "publicidadNoCargada"));
    // The ad was shown and closed: the counter starts again, the overlay goes; taps come back a second on.
    java->send("resetearPubliCompleta");
    aterrizar();
    EXPECT_FALSE(p->hayCargando);
    // The build had left the counter at 4; an ad that was really shown takes it back to 1, not to
    // 0.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 1);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado(PublicidadAdmob::GRUPO_PUBLI, "resetearPubliCompleta"));
    // The overlay is already gone, but taps are still held, so the setting must stay as it was.
    h.tap(p->btSonido);
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    const auto vuelven = hastaQue([&] { return p->dejamosPulsarPartida; }, 2);
    ASSERT_TRUE(vuelven);
    // The second runs from the request to show the ad, not from its closing: an ad that closes
    // quickly leaves the rest of that second to wait.
    EXPECT_NEAR(*vuelven - pedido, 1.0, 2 * FRAME);
    h.tap(p->btSonido);
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
}

TEST_F(PartidaPantallaTest, NoAdToShowGivesTheTapsBackAtOnceAndKeepsTheCounter) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 5);
    // From now on the platform answers a request to show the ad by saying that none is loaded.
    java->answer("mostrarPublicidadCompleta", "publicidadNoCargada");
    PantallaPartida* p = abrirPartida(registro());
    ASSERT_TRUE(hastaQue([&] { return java->count("mostrarPublicidadCompleta") == 1; }, 1));
    aterrizar();
    // No second of waiting here: with no ad there is nothing to protect the screen from.
    EXPECT_TRUE(p->dejamosPulsarPartida);
    EXPECT_FALSE(p->hayCargando);
    // The opening raised the counter from 5 to 6 and it stays there, since the reset is for an ad
    // that was shown.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 6);
    // The listener goes away with the answer, so a late second one would not be handled.
    EXPECT_FALSE(PuentePlataforma::estaRegistrado(PublicidadAdmob::GRUPO_PUBLI, "publicidadNoCargada"));
    // The back key leaves again at once.
    h.pressBack();
    EXPECT_TRUE(enPrincipal());
}

TEST_F(PartidaPantallaTest, WhileTheAdHoldsTapsTheBackKeyNeitherLeavesNorClosesAPopup) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 4);
    PantallaPartida* p = abrirPartida(registro(1, 0, 5));  // the rosco-complete popup is up
    ASSERT_TRUE(p->hayPopup);
    ASSERT_TRUE(hastaQue([&] { return java->count("mostrarPublicidadCompleta") == 1; }, 1));
    // Takes away the overlay, which blocks the back key by itself. What is left to stop the key is
    // the hold on taps, the thing being tested.
    p->ocultarCargando();
    h.pressBack();
    // Enough time for a popup that was told to close to be on its way out, so the check below is
    // not made too early.
    h.advance(0.3);
    EXPECT_TRUE(p->hayPopup);
    EXPECT_EQ(test::partidaAbierta(), p);
}

}  // namespace

namespace {

// The match screen is no round: coming back to it, however long away, asks for a pending notification and
// reports no round left.
TEST_F(PartidaPantallaTest, ComingBackToTheMatchScreenIsNoRoundLeftButANotificationCheck) {
    Aplicacion* app = crearAplicacion();
    // The stored play belongs to another match, so neither this screen's build nor the return to
    // the foreground may send it.
    JugadaGuardada::guardar("otra", R"({"idPartida":"otra","segundos":4,"accion":"toma_jugada"})");
    PantallaPartida* p = abrirPartida(registro());
    app->applicationDidEnterBackground();
    // A minute away on the simulated clock, long enough to matter if the screen were taken for a
    // round in play.
    h.setWallClock(h.wallClock() + 60);
    app->applicationWillEnterForeground();
    h.step();
    EXPECT_EQ(java->count("mirarNotificacion"), 1u);
    // No request at all: neither the play of the other match nor a report about this one.
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(p->hayPopup);
    EXPECT_EQ(test::partidaAbierta(), p);
}

}  // namespace
