// The friends and rivals menu: its rows, the lists they open with their way back here, and the ways back to the
// options menu.
#include "core/Etiquetas.h"
#include "dialogs/Piezas.h"
#include "lobby/PantallaMenuAmigosEnemigos.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "tests/lobby/ListasPrueba.h"

namespace {

using test::ListasTest;

using MenuAmigosTest = ListasTest;

TEST_F(MenuAmigosTest, TheMenuShowsItsTwoRows) {
    auto* p = abrir<PantallaMenuAmigosEnemigos>();
    ASSERT_NE(p, nullptr);
    test::comprobarTabla(
        p, {
               {"fondo.jpg", {240, 400}},
               {"cabecera.png", {240, 762}},
               test::texto(T("amigos_enemigos"), {240, 765}, Piezas::BOLD, 40),
               {"ico_volver.png", {40, 762}},
               test::imagen("pie.png", {240, 705}, 180),
               {"sec.png", {240, 650}},
               {"ico_ajustes_amigos.png", {65, 655}},
               test::texto(T("lista_amigos"), {270, 650}, Piezas::REGULAR, 28, {300, 50},
                           eng::TextHAlignment::Left, eng::TextVAlignment::Top, eng::Color3B::black()),
               {"sec.png", {240, 550}},
               {"ico_enemigos.png", {65, 555}},
               test::texto(T("lista_enemigos"), {270, 550}, Piezas::REGULAR, 28, {300, 50},
                           eng::TextHAlignment::Left, eng::TextVAlignment::Top, eng::Color3B::black()),
               test::imagen("pie.png", {240, 495}),
           });
    // The menu's two rows lie 100 apart (650 and 550), so their background keeps its full height;
    // the new-match menu squeezes the same picture to 0.8 for rows 80 apart.
    for (eng::Sprite* fila : h.findAllByImage(p, "sec.png")) EXPECT_FLOAT_EQ(fila->getScaleY(), 1);
    EXPECT_NE(p->getTag(), TAG_PANTALLA);
    EXPECT_EQ(http->count(), 0u);
    captura("menu_amigos_enemigos");
}

TEST_F(MenuAmigosTest, EachRowOpensItsListWhoseBackReturnsHere) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        empezarDeNuevo();
        abrir<PantallaMenuAmigosEnemigos>();
        // The taps go by position, so 650 and 550 must stay equal to the row heights in the table
        // of the first test.
        tocar(eng::Vec2(240, soyAmigo ? 650 : 550));
        auto* lista = abierta<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->soyAmigo, soyAmigo);
        // This flag tells the list where its back leads: true returns to this menu, while the
        // new-match menu opens the same screen with false.
        EXPECT_TRUE(lista->dondeVolver);
        // The reply's member name depends on the kind of list asked for. It carries no users, so
        // the way back is tried from an empty list.
        responder(test::listaUsuarios(soyAmigo ? "listaAmigosEncontrados" : "listaEnemigosEncontrados", {}));
        tocar(h.findByImage(lista, "ico_volver.png"));
        EXPECT_NE(abierta<PantallaMenuAmigosEnemigos>(), nullptr);
    }
}

TEST_F(MenuAmigosTest, TheBackButtonAndTheBackKeyLeadToTheOptionsMenu) {
    abrir<PantallaMenuAmigosEnemigos>();
    tocar(eng::Vec2(40, 762));
    EXPECT_TRUE(abrio("PantallaMenu"));

    // The back button has already left the menu, so the key needs a fresh one.
    abrir<PantallaMenuAmigosEnemigos>();
    atras();
    EXPECT_TRUE(abrio("PantallaMenu"));
}

TEST_F(MenuAmigosTest, UnderAPopupNoRowAnswersAndTheBackKeyClosesItWithTheBanner) {
    auto* p = abrir<PantallaMenuAmigosEnemigos>();
    p->mostrarAlerta("ERROR_CONEXION", "");
    asentarPopup(p);
    for (const eng::Vec2 punto : {eng::Vec2(40, 762), eng::Vec2(240, 550)}) tocar(punto);
    EXPECT_TRUE(sigue(p));
    atras();
    // Counted before the popup has finished closing: the banner is asked for at the key press, not
    // at the end of the animation.
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    esperarCierre(p);
    EXPECT_TRUE(sigue(p));

    // The overlay differs from the popup: the back key does not dismiss it, and the friends row
    // under it stays dead.
    p->mostrarCargando();
    tocar(eng::Vec2(240, 650));
    atras();
    EXPECT_TRUE(sigue(p));
}

}  // namespace
