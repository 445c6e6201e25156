// The ranking screen: the request of each kind, the page of kinds 1 to 5 (own position, total, rows with their
// formatted values) and of the friends' kind 6 (wins and losses as received), values missing from the reply,
// a refused reply, the share icon, and back to the ranking menu.
#include "account/PantallaRanking.h"
#include "core/Constantes.h"
#include "dialogs/Piezas.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "tests/account/MenusPrueba.h"

namespace {

using Piezas::BOLD;
using Piezas::REGULAR;
using prueba::MenusTest;
using test::Elemento;

// Opens the screen of one kind with a prepared reply and reads its rows back. `pantalla` is the
// screen opened last.
class RankingTest : public MenusTest {
protected:
    // Replies are held before the screen opens, because it sends its request at once. `n`, the
    // count until then, is the index of that request and the one to answer. Returns with the page,
    // or the alert of a refusal, already on the screen.
    PantallaRanking* abrirTipo(int tipo, const std::string& respuesta) {
        http->holdAll();
        const size_t n = http->count();
        pantalla = abrir<PantallaRanking>(tipo);
        if (http->count() != n + 1) {
            // An `ASSERT_` macro cannot be used in a function that returns a value, so the failure
            // is recorded and the helper returns by hand, before answering a request that does not
            // exist.
            ADD_FAILURE() << "no request";
            return pantalla;
        }
        http->answer(n, respuesta);
        aterrizar();
        return pantalla;
    }
    // Searches the current screen anew at each call, and gives null if it has no list view, as
    // before the reply.
    eng::ListView* lista() const { return h.findType<eng::ListView>(); }
    // The texts of row i of the list, in order.
    std::vector<std::string> fila(size_t i) const {
        std::vector<std::string> textos;
        // For kinds 1 to 5 the texts are place, name and value; for kind 6 they are name, wins and
        // losses. Names come with the leading blank that the screen puts before them.
        eng::Node* f = lista()->getItem(i);
        for (eng::Node* n : f->getChildren()) textos.push_back(test::Harness::textOf(n));
        return textos;
    }
    PantallaRanking* pantalla = nullptr;
};

// The colour of the player's own place and of the values in the top rankings.
constexpr eng::Color3B NARANJA{255, 127, 0};

// What every ranking shows once its reply came: the title of its kind down to the list view of that size.
std::vector<Elemento> comunes(const std::string& titulo, eng::Size lista, const std::string& usuario) {
    using test::imagen;
    // The list view is described by an image element whose box is replaced by the expected size:
    // 480 by 440 for a top ranking, 480 by 455 for the friends. Callers append the texts of their
    // own kind after it.
    Elemento vista = imagen("", {0, 70});
    vista.caja = lista;
    return {imagen("fondo.jpg", {240, 400}),
            imagen("cabecera.png", {240, 762}),
            test::texto(titulo, {240, 765}, BOLD, 26),
            imagen("pie.png", {240, 705}, 180),
            imagen("pie.png", {240, 60}),
            imagen("ico_volver.png", {40, 762}),
            imagen("ico_fb.png", {440, 762}),
            imagen("sec_listados.png", {240, 590}),
            imagen("ranking_posicion.png", {240, 635}),
            imagen("ranking_barra.png", {240, 550}),
            prueba::negro(usuario, {200, 540}, 28, {300, 60}),
            vista};
}

// Members for an accepted reply, without the braces. Numbers come both as text and as plain
// numbers, and the three values cover grouping of thousands (1234567 becomes 1.234.567), a short
// number left as it is, and dropped decimals (57.5 becomes 57).
const char* TOP = R"("posicionUsuario":"12","totalUsu":1500,"listaNombres":["ana","luis","eva"],)"
                  R"("listaNumPartidasGanadas":["1234567","75","57.5"])";

TEST_F(RankingTest, EachKindAsksForItsOwnAction) {
    // In the order of the kinds, which start at 1, so kind `tipo` is at index `tipo - 1`.
    const char* acciones[] = {"obtener_estadis_top_ganadas", "obtener_estadis_top_segundos",
                              "obtener_estadis_top_paneles", "obtener_estadis_top_porcentaje",
                              "obtener_estadis_top_roscos",  "obtener_estadis_ganadas_perdidas_amigos"};
    for (int tipo = 1; tipo <= 6; ++tipo) {
        SCOPED_TRACE(tipo);
        http->holdAll();
        const size_t n = http->count();
        PantallaRanking* p = abrir<PantallaRanking>(tipo);
        EXPECT_EQ(p->tipo, tipo);
        EXPECT_TRUE(p->hayCargando);
        ASSERT_EQ(http->count(), n + 1);
        test::esperarCuerpo(http->at(n),
                            conSobre({{"idUsuario", test::ID_JUGADOR}, {"accion", acciones[tipo - 1]}}));
        // Nothing but the background until the reply.
        EXPECT_EQ(h.findByImage("cabecera.png"), nullptr);
        // Ends this request before the next kind opens its own screen.
        http->fail(n);
        aterrizar();
    }
}

TEST_F(RankingTest, TheTopRankingShowsThePlayersPlaceTheTotalAndTheRows) {
    abrirTipo(PantallaRanking::RANKING_GANADAS, aceptada(TOP));
    // The elements shared by all kinds come first; the three texts pushed below belong to the top
    // rankings: own place, total of players and the header of the value column.
    auto tabla = comunes(T("top_ganadas"), {480, 440}, T("usuario"));
    tabla.push_back(test::texto(T("ranking_tu_posicion_es") + ":  12", {310, 645}, REGULAR, 28, {350, 60},
                                eng::TextHAlignment::Left, eng::TextVAlignment::Top, NARANJA));
    tabla.push_back(prueba::negro(T("ranking_total_usuarios") + ":  1.500", {270, 610}, 24));
    tabla.push_back(prueba::negro(T("partidas_ganadas"), {420, 540}, 28, {200, 60}));
    test::comprobarHijos(pantalla, tabla);
    EXPECT_FLOAT_EQ(h.findAllByImage(pantalla, "sec_listados.png")[0]->getScaleY(), 3);
    EXPECT_FLOAT_EQ(h.findByImage(pantalla, "ranking_posicion.png")->getScaleX(), 2);
    ASSERT_NE(lista(), nullptr);
    ASSERT_EQ(lista()->getItems().size(), 3u);
    EXPECT_EQ(fila(0), (std::vector<std::string>{"1", " ana", "1.234.567"}));
    EXPECT_EQ(fila(1), (std::vector<std::string>{"2", " luis", "75"}));
    EXPECT_EQ(fila(2), (std::vector<std::string>{"3", " eva", "57"}));
    auto* boton = dynamic_cast<eng::Button*>(lista()->getItem(0));
    // The lines below dereference the pointer, so a row that is not a button must stop the test
    // here.
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->imageName(), "sec_listados.png");
    test::comprobarHijos(
        boton, {prueba::negro("1", {60, 25}, 28, {60, 60}), prueba::negro(" ana", {220, 25}, 28, {300, 60}),
                test::texto("1.234.567", {440, 25}, REGULAR, 28, {200, 60}, eng::TextHAlignment::Left,
                            eng::TextVAlignment::Top, NARANJA)});
    captura("pantalla_ranking");
}

// All five kinds are given the same reply, so they read their values from the same member,
// `listaNumPartidasGanadas`. What differs is the title, the column header with its box, the
// horizontal place of the value, and the percent sign of kind 4.
TEST_F(RankingTest, EachTopKindHasItsColumnHeaderAndValueFormat) {
    struct Caso {
        int tipo;
        const char* titulo;
        const char* columna;
        eng::Vec2 posColumna;
        eng::Size cajaColumna;
        float xValor;
        std::vector<std::string> valores;
    } casos[] = {
        {1, "top_ganadas", "partidas_ganadas", {420, 540}, {200, 60}, 440, {"1.234.567", "75", "57"}},
        {2, "top_segundos", "segundos", {370, 540}, {200, 60}, 400, {"1.234.567", "75", "57"}},
        {3, "top_paneles", "paneles", {420, 540}, {200, 60}, 440, {"1.234.567", "75", "57"}},
        {4, "top_porcentaje", "porcentaje_partidas", {370, 540}, {200, 60}, 440, {"1.234.567 %", "75 %", "57 %"}},
        {5, "top_roscos", "roscos_completos", {350, 540}, {250, 60}, 440, {"1.234.567", "75", "57"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        abrirTipo(c.tipo, aceptada(TOP));
        EXPECT_NE(h.findByText(pantalla, T(c.titulo)), nullptr);
        // The last match is taken, since the same text may stand more than once on the page; in
        // the table of the test above the column header is the last child. With no match at all,
        // `back()` on the empty vector would be undefined.
        eng::Label* columna = h.findAllByText(pantalla, T(c.columna)).back();
        EXPECT_EQ(columna->getPosition(), c.posColumna);
        EXPECT_EQ(columna->getDimensions(), c.cajaColumna);
        ASSERT_EQ(lista()->getItems().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Index 2 is the value, after place and name.
            EXPECT_EQ(fila(i).at(2), c.valores[i]) << i;
            EXPECT_EQ(lista()->getItem(i)->getChildren().at(2)->getPosition(), eng::Vec2(c.xValor, 25)) << i;
        }
    }
}

TEST_F(RankingTest, AnUnrankedPlayerIsShownLastAndMissingValuesShowAsZero) {
    // A place of 0 stands for an unranked player and is shown as the total, 1500. Three names come
    // with only two values: the number of rows follows the names, and the third row has no value
    // to read.
    abrirTipo(PantallaRanking::RANKING_SEGUNDOS,
              aceptada(R"("posicionUsuario":0,"totalUsu":"1500","listaNombres":["ana","luis","eva"],)"
                       R"("listaNumPartidasGanadas":["99999999999","x"])"));
    EXPECT_NE(h.findByText(pantalla, T("ranking_tu_posicion_es") + ":  1.500"), nullptr);
    EXPECT_NE(h.findByText(pantalla, T("ranking_total_usuarios") + ":  1.500"), nullptr);
    ASSERT_EQ(lista()->getItems().size(), 3u);
    EXPECT_EQ(fila(0).at(2), "2.147.483.647");  // past the int range: its largest value
    EXPECT_EQ(fila(1).at(2), "0");  // not a number
    EXPECT_EQ(fila(2).at(2), "0");  // missing from the reply
}

TEST_F(RankingTest, TheFriendsRankingShowsWinsAndLossesAsReceived) {
    // Wins and losses arrive in two lists of their own, and there is one loss for two names. These
    // values are not formatted: "1234" stays without its thousands point, unlike in kinds 1 to 5.
    abrirTipo(
        PantallaRanking::RANKING_AMIGOS,
        aceptada(R"("listaNombres":["ana","luis"],"listaNumGanadas":["1234","7"],"listaNumPerdidas":["2"])"));
    auto tabla = comunes(T("ranking_top_10_partidas_amigos"), {480, 455}, T("usuario"));
    tabla.push_back(prueba::negro(T("ranking_top_10_partidas_amigos_gan_per"), {300, 645}, 26));
    tabla.push_back(prueba::negro(T("partidas_ganadas"), {320, 540}, 24, {200, 60}));
    tabla.push_back(prueba::negro(T("partidas_perdidas"), {440, 540}, 24, {200, 60}));
    test::comprobarHijos(pantalla, tabla);
    EXPECT_EQ(h.findByText(pantalla, T("ranking_tu_posicion_es")), nullptr);
    ASSERT_EQ(lista()->getItems().size(), 2u);
    EXPECT_EQ(fila(0), (std::vector<std::string>{" ana", "1234", "2"}));
    EXPECT_EQ(fila(1), (std::vector<std::string>{" luis", "7", ""}));  // a missing loss shows empty
    eng::Node* boton = lista()->getItem(0);
    // A friends' row has no place number, so the name is its first child, followed by the wins in
    // green and the losses in red.
    test::comprobarHijos(boton, {prueba::negro(" ana", {210, 25}, 28, {300, 60}),
                                 test::texto("1234", {350, 25}, REGULAR, 32, {200, 60}, eng::TextHAlignment::Left,
                                             eng::TextVAlignment::Top, {0, 255, 0}),
                                 test::texto("2", {470, 25}, REGULAR, 32, {200, 60}, eng::TextHAlignment::Left,
                                             eng::TextVAlignment::Top, {255, 0, 0})});
    auto* ganadas = h.findByText(boton, "1234");
    auto* perdidas = h.findByText(boton, "2");
    // The shadow is checked apart from the table above, for both numbers.
    for (eng::Label* l : {ganadas, perdidas}) {
        EXPECT_TRUE(l->isShadowEnabled());
        EXPECT_EQ(l->shadowOffset(), eng::Size(2, -2));
        EXPECT_EQ(l->shadowColor(), eng::Color4B(0, 0, 0, 255));
    }
    captura("pantalla_ranking_amigos");
}

TEST_F(RankingTest, AnEmptyListShowsTheHeadersAndARowTapDoesNothing) {
    // An empty list of names is a valid reply: the headers are still built, over a list view
    // without rows.
    abrirTipo(PantallaRanking::RANKING_PANELES, aceptada(R"("posicionUsuario":3,"totalUsu":3,"listaNombres":[])"));
    EXPECT_NE(h.findByText(pantalla, T("paneles")), nullptr);
    EXPECT_TRUE(lista()->getItems().empty());

    abrirTipo(PantallaRanking::RANKING_PANELES, aceptada(TOP));
    // Rows are buttons, yet tapping one neither changes the screen nor opens a popup.
    h.tap(lista()->getItem(0));
    EXPECT_EQ(actual<PantallaRanking>(), pantalla);
    EXPECT_FALSE(pantalla->hayPopup);
}

TEST_F(RankingTest, ARefusedReplyShowsItsMessageOverTheBareBackgroundAndTheBackKeyClosesItFirst) {
    abrirTipo(PantallaRanking::RANKING_ROSCOS, rechazada("error_info_partida"));
    ASSERT_TRUE(pantalla->hayPopup);
    EXPECT_NE(h.findByText(pantalla->ventanaAlerta, T("error_info_partida")), nullptr);
    EXPECT_EQ(h.findByImage(pantalla, "cabecera.png"), nullptr);
    asentarPopup(pantalla);
    captura("pantalla_ranking_error");
    // Earlier messages are dropped, so the banner call counted next can only come from closing the
    // alert.
    java->clearMessages();
    h.pressBack();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    // The alert does not have to be gone at once, so the test waits for it for a limited time. The
    // screen must still be the same one: the first press only closes the alert and the second
    // leaves.
    EXPECT_TRUE(hastaQue([&] { return !pantalla->hayPopup; }, 1));
    EXPECT_EQ(actual<PantallaRanking>(), pantalla);
    // The refusal was not followed by another request.
    EXPECT_EQ(http->count(), 1u);
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaMenuRanking");
}

// After a refused reply and its alert the back icon is still there, and leads to the ranking menu.
TEST_F(RankingTest, ARefusedReplyKeepsTheBackIcon) {
    abrirTipo(PantallaRanking::RANKING_GANADAS, rechazada("ERROR_CONEXION"));
    asentarPopup(pantalla);
    h.tap(pantalla->btCerrar);
    // The closing has to finish before the remaining children are compared, or parts of the alert
    // could still be among them.
    esperarCierre(pantalla);
    test::comprobarTabla(pantalla, {test::imagen("fondo.jpg", {240, 400}), test::imagen("ico_volver.png", {40, 762})});
    captura("pantalla_ranking_error_cerrado");
    h.tap(h.findByImage(pantalla, "ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaMenuRanking");
}

TEST_F(RankingTest, TheBackKeyWhileLoadingDoesNothingAndBackLeadsToTheRankingMenu) {
    http->holdAll();
    // Opened directly and not through `abrirTipo()`, which would answer the request and end the
    // loading state under test.
    pantalla = abrir<PantallaRanking>(1);
    h.pressBack();
    EXPECT_EQ(actual<PantallaRanking>(), pantalla);
    // Index 0 is the first request of this test; the ignored back key has left its screen waiting
    // for it.
    http->answer(0, aceptada(TOP));
    aterrizar();
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaMenuRanking");
    abrirTipo(6, aceptada(R"("listaNombres":[])"));
    // Cleared so that the entry found at the end comes from this press and not from the steps
    // before.
    limpiarRegistro();
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaMenuRanking");
    EXPECT_TRUE(enRegistro("ATRAS"));
}

TEST_F(RankingTest, TheShareIconPutsTheHeaderPictureAtTheBottomAndShares) {
    // The stored id decides what the icon does. With one, the banner is removed, the header
    // picture is placed at the bottom and the capture is shared; with an empty one, a login is
    // asked for and the banner stays.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-77");
    abrirTipo(1, aceptada(TOP));
    h.tap(h.findByImage("ico_fb.png"));
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);
    ASSERT_NE(pantalla->cabeceraCompartir, nullptr);
    EXPECT_EQ(pantalla->cabeceraCompartir->getPosition(), eng::Vec2(240, 40));
    // Sharing follows the tap with some delay, so it is awaited, unlike the header picture, which
    // is there at once.
    EXPECT_TRUE(hastaQue([&] { return java->count("compartirFBcaptura") == 1; }, 2));

    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    abrirTipo(1, aceptada(TOP));
    // Cleared after the screen has opened, so the counts below cover this tap alone and not the
    // share made in the first half.
    java->clearMessages();
    h.tap(h.findByImage("ico_fb.png"));
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_EQ(java->count("quitarPublicidad"), 0u);
}

}  // namespace
