// The main screen's pages: how a page is cut from the four lists, paging forward and back, every kind of row
// as an element table, the round and seconds (sums kept in the int range), the local turn reminder, the
// other-games footer and its one-time popup, the push refresh and the page's log line.
#include <climits>
#include <string>
#include <vector>

#include "core/ImagenFB.h"
#include "core/PuentePlataforma.h"
#include "engine/system/Device.h"
#include "tests/lobby/PrincipalPrueba.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::Elemento;
using test::Listas;
using test::Partida;
using test::PrincipalTest;

// The two font files the expected tables name: in them the names and captions use the regular one,
// the numbers the bold one.
constexpr const char* REGULAR = "RobotoCondensed-Regular.ttf";
constexpr const char* BOLD = "RobotoCondensed-Bold.ttf";

// Both ends are included: ids("p", 21, 25) gives p21 to p25, five ids. With desde above hasta the
// result is empty.
std::vector<std::string> ids(const std::string& prefijo, int desde, int hasta) {
    std::vector<std::string> v;
    for (int i = desde; i <= hasta; ++i) v.push_back(prefijo + std::to_string(i));
    return v;
}
// Joins two id lists for a page that spans two kinds of match. The first is taken by value and
// extended, so the caller's own list stays as it was.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PaginasTest : public PrincipalTest {
protected:
    // The texts of the two number labels of a row: the one at (187, 18), then the one at (275, 18).
    static std::vector<std::string> numeros(eng::Node* fila) {
        // The dash stands for a label that was not found, so a missing number is told apart from a
        // "0s" in the failure message.
        std::string izquierda = "-", derecha = "-";
        for (eng::Node* n : fila->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(n)) {
                // The labels are told apart by their exact position in the row, so moving them in
                // the screen means changing these two points as well.
                if (l->getPosition() == eng::Vec2(187, 18)) izquierda = l->getString();
                if (l->getPosition() == eng::Vec2(275, 18)) derecha = l->getString();
            }
        return {izquierda, derecha};
    }
    // A missing label gives a colour that no expectation in this file uses, so the comparison
    // fails instead of reading a null pointer.
    static eng::Color3B colorDe(eng::Label* l) { return l ? l->getColor() : eng::Color3B{1, 2, 3}; }
};

TEST_F(PaginasTest, ThirtyMatchesFitOnOnePageAndAThirtyFirstMakesASecond) {
    abrirCon(test::listas(30));
    EXPECT_EQ(filas().size(), 30u);
    // The height for a single page. As soon as there is a second page it is 565, 55 less, and the
    // last page keeps 565 even with one row on it.
    EXPECT_EQ(principal->listadoPartidas->getContentSize(), eng::Size(480, 620));
    EXPECT_EQ(principal->listadoPartidas->getPosition(), eng::Vec2(0, 90));
    EXPECT_FALSE(principal->btSiguiente->isVisible());
    EXPECT_FALSE(principal->btAnterior->isVisible());

    tocar(principal->btRefrescar);
    // The refresh replaces the lists of the same open screen, so the arrow and the list height
    // have to follow the new number of matches.
    responder(test::listas(31).json());
    EXPECT_EQ(idsFilas(), ids("m", 1, 30));
    EXPECT_EQ(principal->listadoPartidas->getContentSize(), eng::Size(480, 565));
    EXPECT_TRUE(principal->btSiguiente->isVisible());
    EXPECT_FALSE(principal->btAnterior->isVisible());
    captura("principal_pagina_llena");

    tocar(principal->btSiguiente);
    EXPECT_EQ(idsFilas(), (std::vector<std::string>{"m31"}));
    // Pages are numbered from 0, so the second page is 1.
    EXPECT_EQ(principal->paginaActual, 1);
    EXPECT_FALSE(principal->btSiguiente->isVisible());
    EXPECT_TRUE(principal->btAnterior->isVisible());
    EXPECT_EQ(principal->listadoPartidas->getContentSize(), eng::Size(480, 565));

    tocar(principal->btAnterior);
    EXPECT_EQ(idsFilas(), ids("m", 1, 30));
    EXPECT_EQ(principal->paginaActual, 0);
    EXPECT_TRUE(principal->btSiguiente->isVisible());
    EXPECT_FALSE(principal->btAnterior->isVisible());
}

TEST_F(PaginasTest, APageTakesTheListsInTheirOrderUpToThirtyMatches) {
    // The counts go in the order my turn, pending, other's turn, finished; the last is left out
    // here. Of the 40 matches the first page takes 10 and 20, the second the 5 pending ones left
    // over and the 5 of the other player.
    abrirCon(test::listas(10, 25, 5));
    EXPECT_EQ(idsFilas(), ids("m", 1, 10) + ids("p", 1, 20));
    EXPECT_EQ(items().front(), "sec_listado_trans.png");
    EXPECT_EQ(items()[1], "cabecera_azul.png");
    // Index 0 is the transparent item, 1 the blue header and 2 to 11 the ten rows, so the next
    // header sits at 12.
    EXPECT_EQ(items()[12], "cabecera_gris.png");
    EXPECT_EQ(items().back(), "ventana_otros_juegos.png");
    // Transparent item, header, 10 rows, header, 20 rows and footer make 34. Only matches count
    // towards the thirty, not headers or footer.
    EXPECT_EQ(items().size(), 1u + 1 + 10 + 1 + 20 + 1);

    tocar(principal->btSiguiente);
    EXPECT_EQ(idsFilas(), ids("p", 21, 25) + ids("o", 1, 5));
    const std::vector<std::string> vistos = items();
    // Fatal, as the fixed indices below need all 14 items.
    ASSERT_EQ(vistos.size(), 1u + 1 + 5 + 1 + 5 + 1);
    EXPECT_EQ(vistos[0], "sec_listado_trans.png");
    // The pending list was cut in two by the page break, so its header comes again above the rows
    // that are left.
    EXPECT_EQ(vistos[1], "cabecera_gris.png");
    EXPECT_EQ(vistos[7], "cabecera_naranja.png");
    // The last row of each list carries the foot line.
    EXPECT_NE(imagenEn(fila("p25"), "pie.png"), nullptr);
    // The row before the last has no foot line, so it marks the end of the list and not each row.
    EXPECT_EQ(imagenEn(fila("p24"), "pie.png"), nullptr);
    EXPECT_NE(imagenEn(fila("o5"), "pie.png"), nullptr);
    EXPECT_EQ(imagenEn(fila("p25"), "pie.png")->getPosition(), eng::Vec2(240, -6));
    // The buttons of the page on show only, each page anew.
    EXPECT_EQ(principal->botonesRechazar.size(), 5u);
    // These five belong to o1 to o5. The ten my-turn rows of the first page had such buttons too
    // and would make it 15 if they were kept.
    EXPECT_EQ(principal->botonesTerminar.size(), 5u);
    // The delete-all button sits in the finished header, and there is no finished match here.
    EXPECT_EQ(principal->btBorrarTerminadas, nullptr);
}

TEST_F(PaginasTest, EveryPageShowsTheSameMatchesWhicheverWayThePlayerCameToIt) {
    // A hundred matches: three pages of 30 and a last one of 10. The page breaks fall inside the
    // my-turn, the pending and the finished lists.
    abrirCon(test::listas(40, 20, 25, 15));
    // What each page showed on its first visit, by page number. Later visits are compared with it,
    // whether they come from the page before or the page after.
    std::vector<std::vector<std::string>> vistas = {idsFilas()};
    const std::pair<const char*, int> pasos[] = {{"siguiente", 1}, {"siguiente", 2}, {"anterior", 1},
                                                 {"siguiente", 2}, {"siguiente", 3}, {"anterior", 2}};
    for (const auto& [boton, pagina] : pasos) {
        SCOPED_TRACE(std::string(boton) + " " + std::to_string(pagina));
        // Compared as a std::string, since == between two const char* would compare addresses and
        // not the words.
        tocar(std::string(boton) == "siguiente" ? principal->btSiguiente : principal->btAnterior);
        EXPECT_EQ(principal->paginaActual, pagina);
        // As many views as the page number means the page is new: with pages 0 and 1 seen, the
        // size is 2 and page 2 is added. Going back to 1 then finds a larger size and compares.
        if (vistas.size() == static_cast<size_t>(pagina))
            vistas.push_back(idsFilas());
        else
            EXPECT_EQ(idsFilas(), vistas[static_cast<size_t>(pagina)]);
        // The screen's own record of pages grows on a first visit only; stepping back neither
        // drops nor repeats an entry.
        EXPECT_EQ(principal->paginas.size(), vistas.size());
    }
    EXPECT_EQ(vistas[0], ids("m", 1, 30));
    EXPECT_EQ(vistas[1], ids("m", 31, 40) + ids("p", 1, 20));
    EXPECT_EQ(vistas[2], ids("o", 1, 25) + ids("t", 1, 5));
    EXPECT_EQ(vistas[3], ids("t", 6, 15));
    // The walk ended on page 2, so there is one more page ahead.
    EXPECT_TRUE(principal->btSiguiente->isVisible());
    tocar(principal->btSiguiente);
    EXPECT_EQ(idsFilas(), vistas[3]);
    EXPECT_FALSE(principal->btSiguiente->isVisible());
    tocar(principal->btSiguiente);  // hidden: nothing
    EXPECT_EQ(principal->paginaActual, 3);
}

// One match for each look a row can have, all on one page. The fields left unset keep the defaults
// of Partida, such as the 5 minutes that appear in the dates below.
TEST_F(PaginasTest, EachKindOfRowAsItsElementTable) {
    Listas l;
    Partida mia;
    mia.id = "m1";
    mia.nombre = "ana";
    // In round 3 two rounds have been played, so the row adds the first two values of each list:
    // 12 + 7 = 19 and 5 + 6 = 11.
    mia.ronda = 3;
    mia.chat = 1;
    mia.dias = 1;
    mia.horas = 2;
    mia.segundos1 = {"12", "7", "0", "0"};
    mia.segundos2 = {"5", "6", "0", "0"};
    l.mias = {mia};
    Partida invitacion;
    invitacion.id = "p1";
    invitacion.nombre = "bea";
    // Type 2 asks the player to confirm and type 1 waits for the other to do so. The two rows
    // differ only in their text and share the same kind of X button.
    invitacion.tipoPendiente = 2;
    Partida esperando;
    esperando.id = "p2";
    esperando.nombre = "carla";
    esperando.tipoPendiente = 1;
    Partida aleatoria;
    aleatoria.id = "p3";
    // Type 0 with state 0 is the match still waiting for an opponent: no name, no avatar and a bar
    // image of its own.
    aleatoria.tipoPendiente = 0;
    aleatoria.estado = 0;
    l.pendientes = {invitacion, esperando, aleatoria};
    Partida suya;
    suya.id = "o1";
    suya.nombre = "dora";
    suya.fb = "1234";
    l.otro = {suya};
    Partida terminada;
    terminada.id = "t1";
    terminada.nombre = "eva";
    terminada.estado = 2;
    // 7 is the id of the signed-in player, the one the opening registers, so this match was won.
    terminada.ganador = 7;
    // Round 5 shows as "R: 4" below: the label stops at four while the stored round goes on.
    terminada.ronda = 5;
    terminada.aciertos = 20;
    terminada.aciertosCon = 15;
    terminada.idContrincante = 55;
    l.terminadas = {terminada};
    abrirCon(l);
    captura("principal_tipos_de_fila");

    // The date text is built by the same function the expectation is about, so the tables do not
    // depend on its wording or language. The arguments are days, hours and minutes.
    const std::string fecha = Utilidades::ponerFecha(0, 0, 5);
    test::comprobarTabla(
        fila("m1"), test::enEspacioDe(fila("m1"), {
                                                      {"pie.png", {240, -6}},
                                                      {"bt_cancel.png", {437, 75}},
                                                      {"bt_chat_on.png", {437, 28}},
                                                      {"avatar_generico.png", {65, 55}},
                                                      {"ana", {265, 67}, 0, REGULAR, 26},
                                                      {"R: 3", {340, 65}, 0, REGULAR, 26},
                                                      {T("tu"), {165, 13}, 0, REGULAR, 16},
                                                      {T("rival"), {240, 13}, 0, REGULAR, 16},
                                                      {"19s", {187, 18}, 0, BOLD, 22},
                                                      {"11s", {275, 18}, 0, BOLD, 22},
                                                      {Utilidades::ponerFecha(1, 2, 5), {395, 23}, 0, REGULAR, 16},
                                                  }));
    EXPECT_EQ(fila("m1")->imageName(), "sec_listado.png");
    EXPECT_EQ(fila("m1")->getZoomScale(), 0);
    EXPECT_EQ(colorDe(etiquetaEn(fila("m1"), "ana")), eng::Color3B::black());
    // The player's own seconds are orange and the rival's blue; the finished rows keep this pair
    // when no hits are shown.
    EXPECT_EQ(colorDe(etiquetaEn(fila("m1"), "19s")), (eng::Color3B{255, 148, 11}));
    EXPECT_EQ(colorDe(etiquetaEn(fila("m1"), "11s")), (eng::Color3B{66, 160, 245}));
    EXPECT_EQ(colorDe(etiquetaEn(fila("m1"), Utilidades::ponerFecha(1, 2, 5))), (eng::Color3B{80, 80, 80}));
    EXPECT_EQ(etiquetaEn(fila("m1"), "ana")->getDimensions(), eng::Size(300, 50));
    EXPECT_EQ(etiquetaEn(fila("m1"), "R: 3")->getHorizontalAlignment(), eng::TextHAlignment::Right);

    test::comprobarTabla(
        fila("p1"), test::enEspacioDe(fila("p1"), {
                                                      {"bt_cancel.png", {437, 75}},
                                                      {"letra_grande_esperar.png", {65, 55}},
                                                      {T("confirma_partida") + " bea", {265, 67}, 0, REGULAR, 26},
                                                      {fecha, {395, 23}, 0, REGULAR, 16},
                                                  }));
    test::comprobarTabla(
        fila("p2"),
        test::enEspacioDe(fila("p2"), {
                                          {"bt_cancel.png", {437, 75}},
                                          {"letra_grande_esperar.png", {65, 55}},
                                          {T("esperando_confirmacion") + " carla", {265, 67}, 0, REGULAR, 26},
                                          {fecha, {395, 23}, 0, REGULAR, 16},
                                      }));
    test::comprobarTabla(
        fila("p3"), test::enEspacioDe(fila("p3"), {
                                                      {"pie.png", {240, -6}},
                                                      {"bt_cancel.png", {437, 75}},
                                                      {T("esperando_contrincante"), {265, 67}, 0, REGULAR, 26},
                                                      {fecha, {245, 23}, 0, REGULAR, 16},
                                                  }));
    EXPECT_EQ(fila("p3")->imageName(), "barra_esperando.png");
    // Pending rows have no round label; the text looked for is what a round of 2 would give.
    for (const char* id : {"p1", "p2", "p3"}) EXPECT_EQ(etiquetaEn(fila(id), "R: 2"), nullptr) << id;

    test::comprobarTabla(fila("o1"), test::enEspacioDe(fila("o1"), {
                                                                       {"bt_cancel.png", {437, 75}},
                                                                       {"bt_chat_off.png", {437, 28}},
                                                                       {"fondo_avatar_fb_listado", {65, 55}},
                                                                       {"fondo_avatar_fb_listado.png", {65, 55}},
                                                                       {"dora", {265, 67}, 0, REGULAR, 26},
                                                                   }));
    // The row holds two images with nearly the same name: the one without an extension is the
    // ImagenFB that loads the picture, the other the plain background. The cast makes sure that
    // the first was found.
    auto* foto = dynamic_cast<ImagenFB*>(imagenEn(fila("o1"), "fondo_avatar_fb_listado"));
    ASSERT_NE(foto, nullptr);
    EXPECT_FLOAT_EQ(foto->getScale(), 0.8f);
    // The request for the profile picture carries the id given in fb. Without one, as in m1, the
    // row shows the generic avatar.
    EXPECT_TRUE(http->last(ImagenFB::urlPerfilFacebook("1234")).has_value());

    test::comprobarTabla(fila("t1"), test::enEspacioDe(fila("t1"), {
                                                                       {"bt_cancel.png", {437, 75}},
                                                                       {"bt_rejugar.png", {437, 28}},
                                                                       {"avatar_generico.png", {65, 55}},
                                                                       {"R: 4", {340, 65}, 0, REGULAR, 26},
                                                                       {"20", {187, 18}, 0, BOLD, 22},
                                                                       {"15", {275, 18}, 0, BOLD, 22},
                                                                   }));
    // The replay button keeps the opponent's id as its tag, which is how a tap can tell whom to
    // challenge.
    EXPECT_EQ(imagenEn(fila("t1"), "bt_rejugar.png")->getTag(), 55);

    // Each X by the action it starts; replay and chat by the opponent.
    const auto fichas = [](const eng::RefVector<eng::Sprite>& v) { return v.size(); };
    // The six rows share out their X buttons: m1 and o1 end a match, p1 and p2 reject, p3 deletes
    // the random one, t1 deletes the finished one.
    EXPECT_EQ(fichas(principal->botonesTerminar), 2u);
    EXPECT_EQ(fichas(principal->botonesRechazar), 2u);
    EXPECT_EQ(fichas(principal->botonesEliminarAleatoria), 1u);
    EXPECT_EQ(fichas(principal->botonesEliminar), 1u);
    EXPECT_EQ(fichas(principal->botonesRejugar), 1u);
    EXPECT_EQ(fichas(principal->botonesChat), 2u);
    EXPECT_TRUE(principal->botonesEliminarAleatoria.contains(imagenEn(fila("p3"), "bt_cancel.png")));
    EXPECT_TRUE(principal->botonesRechazar.contains(imagenEn(fila("p2"), "bt_cancel.png")));

    // The finished header holds the delete-all button.
    ASSERT_NE(principal->btBorrarTerminadas, nullptr);
    EXPECT_EQ(principal->btBorrarTerminadas->getPosition(), eng::Vec2(437, 24));
    // The button is the only child of the red header, so nothing else is laid over or beside it
    // there.
    EXPECT_EQ(principal->btBorrarTerminadas->getParent()->getChildren().size(), 1u);
    EXPECT_EQ(static_cast<eng::Button*>(principal->btBorrarTerminadas->getParent())->imageName(),
              "cabecera_rojo.png");
    EXPECT_EQ(principal->btNuevaPartida->getPosition(), eng::Vec2(240, 25));
    EXPECT_EQ(principal->btNuevaPartida->imageName(), "bt_empezar_partida.png");
}

TEST_F(PaginasTest, AFinishedRowShowsTheHitsInTheColourOfItsResultOrWhyItEnded) {
    // tu is the text in the place of "tu", numero1 and numero2 the two number labels, which exist
    // in the row even when numeros is false.
    struct Caso {
        const char* nombre;
        int estado, ganador, aciertos, aciertosCon;
        std::string tu, numero1, numero2;
        eng::Color3B color1, color2;
        bool numeros;  // the two numbers and "rival" show
    };
    const eng::Color3B naranja{255, 148, 11};
    const eng::Color3B azul{66, 160, 245};
    const std::string tu = T("tu");
    // Hits replace the seconds only in state 2 with a winner other than 0. Their colour comes from
    // comparing the hits, not from ganador: 12 against 12 is orange although 42 is named the
    // winner, and 20 against 15 is green with no winner at all. States 3 and 4 put their reason in
    // place of "tu" and hide the rest.
    const Caso casos[] = {
        {"won on hits", 2, 7, 20, 15, tu, "20", "15", {94, 180, 0}, {94, 180, 0}, true},
        {"lost on hits", 2, 42, 10, 15, tu, "10", "15", {255, 0, 0}, {255, 0, 0}, true},
        {"same hits", 2, 42, 12, 12, tu, "12", "12", naranja, naranja, true},
        {"finished, no winner: the hits", 2, -1, 20, 15, tu, "20", "15", {94, 180, 0}, {94, 180, 0}, true},
        {"a draw keeps the seconds", 2, 0, 20, 15, tu, "10s", "20s", naranja, azul, true},
        {"no result yet keeps the seconds", 1, -1, 20, 15, tu, "10s", "20s", naranja, azul, true},
        {"given up", 3, -1, 20, 15, T("caducada"), "10s", "20s", naranja, azul, false},
        {"expired", 4, -1, 20, 15, T("cancelada"), "10s", "20s", naranja, azul, false},
    };
    // Fixes the box, the alignment and the fonts' arguments once, so that the cases differ only in
    // text and colour.
    const auto etiqueta = [](const std::string& texto, eng::Vec2 pos, const char* fuente, float tamano,
                             eng::Color3B color) {
        return test::texto(texto, pos, fuente, tamano, {100, 60}, eng::TextHAlignment::Left,
                           eng::TextVAlignment::Top, color);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida t;
        t.id = "t1";
        t.estado = c.estado;
        t.ganador = c.ganador;
        t.aciertos = c.aciertos;
        t.aciertosCon = c.aciertosCon;
        // The second argument picks the list the match goes into: 4 for the finished ones, 1 for
        // my turn in the test below.
        eng::Button* f = abrirConFila(t, 4);
        ASSERT_NE(f, nullptr);
        test::comprobarTabla(
            f, test::enEspacioDe(f, {
                                        etiqueta(c.tu, {165, 13}, REGULAR, 16, eng::Color3B::black()),
                                        etiqueta(T("rival"), {240, 13}, REGULAR, 16, eng::Color3B::black()),
                                        etiqueta(c.numero1, {187, 18}, BOLD, 22, c.color1),
                                        etiqueta(c.numero2, {275, 18}, BOLD, 22, c.color2),
                                    }));
        // The table above finds hidden labels too, so visibility is checked on its own: for a
        // match given up the numbers are there but not seen.
        EXPECT_EQ(test::seVe(etiquetaEn(f, T("rival"))), c.numeros);
        EXPECT_EQ(test::seVe(etiquetaEn(f, c.numero1)), c.numeros);
        EXPECT_EQ(test::seVe(etiquetaEn(f, c.numero2)), c.numeros);
        // This label shows in all the cases, as it carries either "tu" or the reason.
        EXPECT_TRUE(test::seVe(etiquetaEn(f, c.tu)));
    }
}

TEST_F(PaginasTest, TheSecondsAreTheSumsOfTheRoundsPlayedNeverBelowZeroAndWithinTheIntRange) {
    struct Caso {
        int ronda;
        std::vector<std::string> s1, s2;
        std::string r, n1, n2;
    };
    // The sum takes the first ronda - 1 values: none in round 1, "12" alone in round 2, 1 + 2 + 3
    // = 6 in round 4 and all four, 46, in round 5. Round 6 gives 0s again. 12 - 20 = -8 is shown
    // as 0s. Sums stop at 2147483647, as does a text too large for an int. Text is read up to its
    // first non-digit: "7x" is 7, "x7" is 0 and " 8" is 8, which makes 15.
    const Caso casos[] = {
        {1, {"12", "7", "1", "1"}, {"5", "6", "1", "1"}, "R: 1", "0s", "0s"},
        {0, {"12", "7", "1", "1"}, {"5", "6", "1", "1"}, "R: 0", "0s", "0s"},
        {2, {"12", "7", "1", "1"}, {"5", "6", "1", "1"}, "R: 2", "12s", "5s"},
        {3, {"12", "-20", "1", "1"}, {"5", "6", "1", "1"}, "R: 3", "0s", "11s"},
        {4, {"1", "2", "3", "40"}, {"4", "5", "6", "50"}, "R: 4", "6s", "15s"},
        {5, {"1", "2", "3", "40"}, {"4", "5", "6", "50"}, "R: 4", "46s", "65s"},
        {6, {"1", "2", "3", "40"}, {"4", "5", "6", "50"}, "R: 4", "0s", "0s"},
        {5,
         {"2147483647", "2147483647", "9", "9"},
         {"99999999999", "1", "1", "1"},
         "R: 4",
         "2147483647s",
         "2147483647s"},
        {5, {"-2147483648", "-2147483648", "0", "0"}, {"7x", "x7", " 8", "0"}, "R: 4", "0s", "15s"},
    };
    for (const Caso& c : casos) {
        // Named by the expected texts, as the cases have no name of their own.
        SCOPED_TRACE(c.r + " " + c.n1 + " " + c.n2);
        Partida p;
        p.id = "m1";
        p.ronda = c.ronda;
        p.segundos1 = c.s1;
        p.segundos2 = c.s2;
        eng::Button* f = abrirConFila(p, 1);
        ASSERT_NE(f, nullptr);
        EXPECT_NE(etiquetaEn(f, c.r), nullptr);
        EXPECT_EQ(numeros(f), (std::vector<std::string>{c.n1, c.n2}));
    }
}

TEST_F(PaginasTest, APageWithMyTurnRowsSetsTheLocalReminderFromItsLastOne) {
    struct Caso {
        int dias, horas, minutos;
        int tiempo;
    };
    // The time is 162000 s, which is 45 hours, less the days, hours and minutes of the row. One
    // day, 2 hours and 3 minutes leave 68220. Two days are more than 45 hours, and the negative
    // -10800 is sent as it is. The last two cases would overflow an int and are held at its lowest
    // and highest value.
    const Caso casos[] = {
        {1, 2, 3, 162000 - 86400 - 7200 - 180}, {2, 0, 0, -10800},        {0, 0, 0, 162000},
        {INT_MAX, INT_MAX, INT_MAX, INT_MIN},   {INT_MIN, 0, 0, INT_MAX},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tiempo);
        // Cleared so that the count of one below is for this opening alone.
        java->clearMessages();
        test::Listas l = test::listas(3, 2);
        // Only the last of the three my-turn rows is changed; a reminder taken from another row
        // would give the time of the defaults.
        l.mias.back().dias = c.dias;
        l.mias.back().horas = c.horas;
        l.mias.back().minutos = c.minutos;
        abrirCon(l);
        ASSERT_EQ(java->count("notificacionLocal"), 1u);
        EXPECT_EQ(java->last("notificacionLocal")->params, eng::Value(eng::ValueMap{{"tiempo", c.tiempo}}));
    }

    // No my-turn row on the page: no reminder.
    java->clearMessages();
    abrirCon(test::listas(0, 2, 2, 2));
    EXPECT_EQ(java->count("notificacionLocal"), 0u);
    // The second page of 31 my-turn matches has one, the 31st's.
    test::Listas l = test::listas(31);
    // Index 29 is m30, the last my-turn row of the first page. Its extra day sets its reminder
    // apart from that of m31, which has only the default 5 minutes, the 300 s below.
    l.mias[29].dias = 1;
    abrirCon(l);
    EXPECT_EQ(java->last("notificacionLocal")->params,
              eng::Value(eng::ValueMap{{"tiempo", 162000 - 86400 - 300}}));
    tocar(principal->btSiguiente);
    // Turning the page sends a new reminder, so the last one sent follows the page on show: 161700
    // here against 75300 before.
    EXPECT_EQ(java->last("notificacionLocal")->params["tiempo"].asInt(), 162000 - 300);
}

TEST_F(PaginasTest, ThePageIsLoggedByItsCountsWithoutTheSessionToken) {
    abrirCon(test::listas(2, 1, 0, 3));
    // The counts appear in the order of the arguments of listas(), and an empty list is logged as
    // 0.
    EXPECT_TRUE(
        eng::LogSink::instance().contains("mostrarPagina partidas mias 2 pendientes 1 otro 0 terminadas 3"));
    // This is the token the list request carries, so it exists in the session and could have
    // reached the log.
    EXPECT_FALSE(eng::LogSink::instance().contains("sesion-1"));
}

// ---- the other games

std::string otroJuego(int key, int popUP, const std::string& url = "market://details?id=juego") {
    return fmt::format(R"({{"nombre":"Juego {0}","icono":"https://img.test/iconos/{0}/icono.png",)"
                       R"("imagen":"https://img.test/iconos/{0}/grande.png","urlAndroid":"{2}",)"
                       R"("texto_es":"texto es {0}","texto_en":"texto en {0}","texto_de":"texto de {0}",)"
                       R"("texto_fr":"texto fr {0}","key":{0},"popUP":{1}}})",
                       key, popUP, url);
}

TEST_F(PaginasTest, TheFooterShowsEachOtherGameAndATapOnItsIconOpensItsStoreLink) {
    Listas l = test::listas(1);
    l.otrosJuegos = {otroJuego(5, 0), otroJuego(6, 0, "https://tienda.test/seis")};
    abrirCon(l);
    // The footer is the last item of the list on each page.
    eng::Node* pie = principal->listadoPartidas->getItems().back();
    test::comprobarTabla(pie, test::enEspacioDe(pie, {
                                                         {T("mas_juegos"), {240, 160}, 0, REGULAR, 24},
                                                         {"user.jpg", {85, 90}},
                                                         {"Juego 5", {85, 33}, 0, REGULAR, 20},
                                                         {"user.jpg", {190, 90}},
                                                         {"Juego 6", {190, 33}, 0, REGULAR, 20},
                                                     }));
    EXPECT_EQ(colorDe(etiquetaEn(pie, T("mas_juegos"))), (eng::Color3B{255, 255, 0}));
    EXPECT_EQ(colorDe(etiquetaEn(pie, "Juego 6")), eng::Color3B::white());
    std::vector<ImagenFB*> iconos;
    for (eng::Node* n : pie->getChildren())
        if (auto* i = dynamic_cast<ImagenFB*>(n)) iconos.push_back(i);
    // Fatal, because the icons are taken by index from here on.
    ASSERT_EQ(iconos.size(), 2u);
    // The tag is the place of the game in the list, not its key: the second game has tag 1 and key
    // 6. The tap finds its link by it.
    EXPECT_EQ(iconos[1]->getTag(), 1);
    EXPECT_TRUE(http->last("https://img.test/iconos/6/icono.png").has_value());
    EXPECT_FALSE(principal->hayPopup);

    tocar(iconos[1]);
    EXPECT_EQ(test::openedUrls(), (std::vector<std::string>{"https://tienda.test/seis"}));
    tocar(iconos[0]);
    EXPECT_EQ(test::openedUrls().back(), "market://details?id=juego");

    // After a refused reload the lists are empty: the icons still on show open nothing.
    tocar(principal->btRefrescar);
    responder(test::REHUSADA);
    fallar();
    for (int i = 0; i < 19; ++i) fallar();
    ASSERT_TRUE(principal->hayPopup);
    // The popup has to be closed first, or the tap below would test the popup and not the icon.
    tocar(principal->btCerrar);
    cerrar();
    // The icon's tag still says 1, but there is no game with that index any more; the tap has to
    // notice this before it reads a link.
    tocar(iconos[1]);
    EXPECT_EQ(test::openedUrls().size(), 2u);
}

TEST_F(PaginasTest, AStoreLinkFromTheServerIsOpenedOnlyWithAStoreOrWebScheme) {
    struct Caso {
        const char* url;
        bool abre;
    };
    // The scheme has to match in lower case, which is why the last link is not opened, and an
    // empty link opens nothing.
    const Caso casos[] = {{"market://details?id=x", true},
                          {"https://a.test/x", true},
                          {"http://a.test/x", true},
                          {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false},
                          {"intent://x", false},
                          {"", false},
                          {"HTTPS://a.test", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url);
        Listas l = test::listas(1);
        l.otrosJuegos = {otroJuego(5, 0, c.url)};
        abrirCon(l);
        // The opened links add up over the cases, so each case compares with the number before its
        // own tap.
        const size_t antes = test::openedUrls().size();
        eng::Node* pie = principal->listadoPartidas->getItems().back();
        tocar(imagenEn(pie, "user.jpg"));
        EXPECT_EQ(test::openedUrls().size(), antes + (c.abre ? 1 : 0));
    }
}

TEST_F(PaginasTest, AnOtherGameWithItsPopupFlagIsOfferedOnceByItsKey) {
    // Fixed so that the Spanish text is expected whatever the language of the machine that runs
    // the test.
    eng::setDeviceLanguageOverride("es");
    Listas l = test::listas(1);
    // Both games ask for the popup, but a page build offers only the first one not yet offered.
    l.otrosJuegos = {otroJuego(5, 1), otroJuego(6, 1)};
    java->clearMessages();
    abrirCon(l);
    ASSERT_TRUE(principal->hayPopup);
    // Stored as soon as the popup is up, before an answer: cancelling also counts as offered. The
    // second game is not marked until its own turn.
    EXPECT_TRUE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_5"));
    EXPECT_FALSE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_6"));
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);
    ASSERT_NE(principal->fondoAlerta, nullptr);
    EXPECT_EQ(principal->fondoAlerta->getOpacity(), 230);
    EXPECT_EQ(principal->fondoAlerta->getLocalZOrder(), 100);
    EXPECT_EQ(principal->ventanaAlerta->getPosition(), eng::Vec2(0, 0));
    test::comprobarTabla(principal->ventanaAlerta, {
                                                       {T("atencion"), {240, 750}, 0, "Foo.ttf", 50},
                                                       {"texto es 5", {240, 520}, 0, BOLD, 26},
                                                       {"bt_verde.png", {130, 200}},
                                                       {T("aceptar"), {130, 204}, 0, BOLD, 30},
                                                       {"bt_rojo.png", {350, 200}},
                                                       {T("cancelar"), {350, 204}, 0, BOLD, 30},
                                                       {"user.jpg", {240, 400}},
                                                   });
    // The title names a font with no usable file; this is logged and the label is still there, as
    // the table above shows.
    EXPECT_TRUE(eng::LogSink::instance().contains("no usable font file \"Foo.ttf\""));
    EXPECT_TRUE(http->last("https://img.test/iconos/5/grande.png").has_value());
    captura("principal_otro_juego");

    // Cancelled: closed after 0.2 s, the banner back; a later page build offers the second game.
    java->clearMessages();
    tocar(imagen("bt_rojo.png"));
    // The tap only starts the closing; hayPopup stays true until cerrar() has let the time run.
    EXPECT_TRUE(principal->hayPopup);
    cerrar();
    EXPECT_FALSE(principal->hayPopup);
    EXPECT_EQ(java->count("ponerPublicidad"), 1u);
    EXPECT_TRUE(test::openedUrls().empty());

    tocar(principal->btRefrescar);
    responder(l.json());
    ASSERT_TRUE(principal->hayPopup);
    EXPECT_NE(texto("texto es 6"), nullptr);
    EXPECT_TRUE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_6"));
    tocar(imagen("bt_verde.png"));
    cerrar();
    // Exactly one link: the cancelled first game opened none, the accepted second one its own.
    EXPECT_EQ(test::openedUrls(), (std::vector<std::string>{"market://details?id=juego"}));

    // Both offered: no popup any more.
    tocar(principal->btRefrescar);
    responder(l.json());
    EXPECT_FALSE(principal->hayPopup);
}

TEST_F(PaginasTest, TheOtherGamePopupButtonsDoNothingWhileItCloses) {
    Listas l = test::listas(1);
    l.otrosJuegos = {otroJuego(5, 1)};
    abrirCon(l);
    ASSERT_TRUE(principal->hayPopup);
    // Kept in a variable and tapped twice before cerrar(), while the closing popup still has its
    // buttons on the screen.
    eng::Sprite* aceptar = imagen("bt_verde.png");
    tocar(aceptar);
    tocar(aceptar);
    tocar(imagen("bt_rojo.png"));
    cerrar();
    // The second accept and the late cancel are ignored: the first tap alone opens the link, and
    // the popup still closes.
    EXPECT_EQ(test::openedUrls().size(), 1u);
    EXPECT_FALSE(principal->hayPopup);
}

TEST_F(PaginasTest, TheOtherGamePopupSpeaksTheDeviceLanguage) {
    // Spanish, German and French have their own text; Italian, which has none, falls back to
    // English.
    const std::pair<const char*, const char*> casos[] = {{"fr", "texto fr 5"},
                                                         {"de", "texto de 5"},
                                                         {"es", "texto es 5"},
                                                         {"it", "texto en 5"},
                                                         {"en", "texto en 5"}};
    // texto hides the fixture's function of the same name inside this loop, so the label is looked
    // up with etiquetaEn() in the popup window.
    for (const auto& [idioma, texto] : casos) {
        SCOPED_TRACE(idioma);
        eng::setDeviceLanguageOverride(idioma);
        // The same game is offered in each pass; with its key left set, the popup would come up
        // for the first language only.
        BDLocal::setFalseForKey("DESCARGAR_JUEGO_5");
        Listas l = test::listas(1);
        l.otrosJuegos = {otroJuego(5, 1)};
        abrirCon(l);
        ASSERT_TRUE(principal->hayPopup);
        EXPECT_NE(etiquetaEn(principal->ventanaAlerta, texto), nullptr);
    }
}

// ---- the push refresh

TEST_F(PaginasTest, APushPutsItsMatchFirstInMyTurnUntilTheNextReload) {
    Listas l = test::listas(2, 1, 2, 1);
    // The game is there to show that the push also drops the footer icons.
    l.otrosJuegos = {otroJuego(5, 0)};
    abrirCon(l);
    ASSERT_TRUE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));
    ASSERT_EQ(idsFilas(), (std::vector<std::string>{"m1", "m2", "p1", "o1", "o2", "t1"}));

    // o2 is already in the other player's list. The push gives it a new name, so the test can tell
    // the pushed data from the old row.
    Partida empujada;
    empujada.id = "o2";
    empujada.nombre = "ahora-mia";
    puente("RefrescarSelector", eng::ValueMap{{"datosPartida", empujada.json()}});
    // o2 moves to the front of my turn and leaves its old list, so it is not shown twice. The
    // finished t1 is gone, as the push rebuild leaves out that list.
    EXPECT_EQ(idsFilas(), (std::vector<std::string>{"o2", "m1", "m2", "p1", "o1"}));
    EXPECT_NE(etiquetaEn(fila("o2"), "ahora-mia"), nullptr);
    EXPECT_EQ(principal->btBorrarTerminadas, nullptr);
    EXPECT_EQ(h.findAllOfType<ImagenFB>().size(), 0u);
    EXPECT_EQ(principal->paginaActual, 0);
    // The selector stays registered after it was called, so a further push gets through without a
    // reload.
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));

    // A second push reads the lists the first one left.
    Partida nueva;
    // An id found in no list: nothing has to be taken out, the match is only put first.
    nueva.id = "n1";
    puente("RefrescarSelector", eng::ValueMap{{"datosPartida", nueva.json()}});
    EXPECT_EQ(idsFilas(), (std::vector<std::string>{"n1", "o2", "m1", "m2", "p1", "o1"}));

    tocar(principal->btRefrescar);
    responder(l.json());
    // The server's reply replaces what the pushes built up: n1 is gone, o2 is back with the other
    // player and t1 is shown again.
    EXPECT_EQ(idsFilas(), (std::vector<std::string>{"m1", "m2", "p1", "o1", "o2", "t1"}));
}

TEST_F(PaginasTest, APushWhoseMatchIsNoJsonObjectChangesNothing) {
    abrirCon(test::listas(2, 1));
    // Kept only to compare addresses: a push that replaced the lists would put another object
    // there, even one with the same rows.
    Partidas* antes = principal->partidas.get();
    // The match has to come as text under datosPartida that parses to a JSON object. Ruled out are
    // a value that is no map, a map without the key, an empty or cut-off text, JSON that is an
    // array or a string, a number, and a map given directly instead of its text.
    const eng::Value casos[] = {
        eng::Value(),
        eng::Value("o1"),
        eng::Value(eng::ValueVector{eng::Value("x")}),
        eng::Value(eng::ValueMap{{"otro", "x"}}),
        eng::Value(eng::ValueMap{{"datosPartida", ""}}),
        eng::Value(eng::ValueMap{{"datosPartida", "[{\"idPartida\":\"x\"}]"}}),
        eng::Value(eng::ValueMap{{"datosPartida", "\"texto\""}}),
        eng::Value(eng::ValueMap{{"datosPartida", 12}}),
        eng::Value(eng::ValueMap{{"datosPartida", "{\"idPartida\":"}}),
        eng::Value(eng::ValueMap{{"datosPartida", eng::ValueMap{{"idPartida", "x"}}}}),
    };
    for (const eng::Value& v : casos) {
        puente("RefrescarSelector", v);
        EXPECT_EQ(principal->partidas.get(), antes);
        EXPECT_EQ(idsFilas(), (std::vector<std::string>{"m1", "m2", "p1"}));
    }
}

TEST_F(PaginasTest, ThePushRegistrationGoesWithTheScreen) {
    abrirCon(test::listas(1));
    ASSERT_TRUE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));
    // The count is over all selectors, so with the one asserted above nothing else is left
    // registered.
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 1u);
    tocar(principal->btRefrescar);
    responder(test::listas(1).json());
    // The reload does not add a second registration, which would make one push run twice.
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 1u);
    // Another screen takes the place of this one; the two steps give the old one time to go and
    // take its registration along.
    abrirPantalla();
    h.step(2);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));
}

}  // namespace
