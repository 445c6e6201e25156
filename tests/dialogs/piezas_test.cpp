// The screen kit: the menu frame's pieces, the label style, and one listener cloned onto a set of buttons that
// acts only on touches inside the touched button.
#include "dialogs/Piezas.h"

#include <string>
#include <vector>

#include "tests/dialogs/DialogosPrueba.h"
#include "tests/support/TablaElementos.h"

namespace {

using test::DialogosTest;

TEST_F(DialogosTest, TheMenuFrameIsItsFivePiecesInOrder) {
    abrirPantalla();
    const Piezas::Marco marco = Piezas::marcoMenu(pantalla, "Opciones", 36);
    test::comprobarTabla(pantalla, {
                                       {"fondo.jpg", {240, 400}},
                                       {"cabecera.png", {240, 762}},
                                       {"Opciones", {240, 765}, {}, Piezas::BOLD, 36},
                                       {"ico_volver.png", {40, 762}},
                                       {"pie.png", {240, 705}},
                                   });
    const std::vector<eng::Node*> enOrden = {marco.fondo, marco.cabecera, marco.titulo, marco.volver, marco.pie};
    EXPECT_EQ(std::vector<eng::Node*>(pantalla->getChildren().begin(), pantalla->getChildren().end()), enOrden);
    EXPECT_EQ(marco.pie->getRotation(), 180);
    EXPECT_EQ(marco.fondo->getRotation(), 0);
}

TEST_F(DialogosTest, ALabelTakesItsStyleAndAButtonItsCaption) {
    abrirPantalla();
    Piezas::Estilo estilo;
    estilo.tamano = 26;
    estilo.caja = {300, 50};
    estilo.alineacion = eng::TextHAlignment::Left;
    estilo.color = eng::Color3B::black();
    eng::Label* label = Piezas::etiqueta(pantalla, "hola", {270, 650}, estilo, 3);
    EXPECT_EQ(label->getFontFile(), Piezas::REGULAR);
    EXPECT_EQ(label->getFontSize(), 26);
    EXPECT_EQ(label->getColor(), eng::Color3B::black());
    EXPECT_EQ(label->getLocalZOrder(), 3);
    EXPECT_EQ(label->getPosition(), eng::Vec2(270, 650));

    eng::Sprite* boton = Piezas::boton(pantalla, "bt_verde.png", {240, 262}, "Aceptar", 32, {240, 265});
    EXPECT_EQ(boton->imageName(), "bt_verde.png");
    eng::Label* rotulo = texto("Aceptar");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->getFontFile(), Piezas::BOLD);
    EXPECT_EQ(rotulo->getPosition(), eng::Vec2(240, 265));
}

// Two buttons with one listener's clones: a touch inside one reaches the handler once with that button; a touch
// outside both reaches the screen under them; the claim decides whether the screen sees the touch.
TEST_F(DialogosTest, OneListenerClonedOntoButtonsActsOnTheButtonTouched) {
    abrirPantalla();
    eng::Sprite* izquierda = Piezas::imagen(pantalla, "bt_verde.png", {120, 400}, 1);
    eng::Sprite* derecha = Piezas::imagen(pantalla, "bt_rojo.png", {360, 400}, 1);
    std::vector<eng::Node*> tocados;
    bool reclamar = true;
    Piezas::escucharBotones({izquierda, derecha}, [&](eng::Node* boton, eng::Touch*) {
        tocados.push_back(boton);
        return reclamar;
    });
    h.tap(derecha);
    EXPECT_EQ(tocados, std::vector<eng::Node*>{derecha});
    EXPECT_EQ(pantalla->toques, 0);
    h.tap(eng::Vec2(240, 100));
    EXPECT_EQ(tocados.size(), 1u);
    EXPECT_EQ(pantalla->toques, 1);
    reclamar = false;
    h.tap(izquierda);
    EXPECT_EQ(tocados, (std::vector<eng::Node*>{derecha, izquierda}));
    EXPECT_EQ(pantalla->toques, 2);
}

}  // namespace
