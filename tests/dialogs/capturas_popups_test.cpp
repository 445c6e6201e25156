// Screenshots of every popup, drawn headless over a screen background into the test output folder
// (popup_<name>.png) for a person to look at; each test also checks that the frame shows the popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/scene/Sprite.h"
#include "tests/dialogs/DialogosPrueba.h"
#include "tests/support/Screenshot.h"

namespace {

// One case of the suite. The name ends up both in the test's name and in the screenshot's file
// name, so it must be unique in the table and use only letters, digits and underscores, as
// GoogleTest requires.
struct Captura {
    const char* nombre;
    std::function<void(Alertas*)> abrir;
};

// Test names and traces show the popup's name.
void PrintTo(const Captura& c, std::ostream* os) {
    *os << c.nombre;
}

const Captura kCapturas[] = {
    {"alerta_sin_conexion", [](Alertas* p) { p->mostrarAlerta("ERROR_CONEXION", ""); }},
    {"alerta_texto", [](Alertas* p) { p->mostrarAlerta("error_login", ""); }},
    {"confirmacion",
     [](Alertas* p) {
         p->mostrarAlertaConfirmacion("txt_actualizar", "alerta_borrar_partida.png", "atencion", "actualizar");
     }},
    {"confirmacion_sin_titulos",
     [](Alertas* p) { p->mostrarAlertaConfirmacion("txt_actualizar", "alerta_borrar_partida.png", "", ""); }},
    {"trampas", [](Alertas* p) { p->mostrarAlertaTrampas(); }},
    {"tutorial_rosco", [](Alertas* p) { p->mostrarAlertaTutorial(0, 25); }},
    {"tutorial_1", [](Alertas* p) { p->mostrarAlertaTutorial(1, 0); }},
    {"tutorial_2", [](Alertas* p) { p->mostrarAlertaTutorial(2, 0); }},
    {"tutorial_3", [](Alertas* p) { p->mostrarAlertaTutorial(3, 0); }},
    {"tutorial_4", [](Alertas* p) { p->mostrarAlertaTutorial(4, 0); }},
    {"tutorial_5", [](Alertas* p) { p->mostrarAlertaTutorial(5, 0); }},
    {"tutorial_6", [](Alertas* p) { p->mostrarAlertaTutorial(6, 0); }},
    {"rosco_completo", [](Alertas* p) { p->mostrarAlertaRoscoCompletoEsperaOpo(20, 4); }},
    {"puntuar", [](Alertas* p) { p->mostrarAlertaPuntuar(); }},
    {"actualizar", [](Alertas* p) { p->mostrarAlertaActualizar(9); }},
    {"me_molesta", [](Alertas* p) { p->mostrarAlertaMeMolesta(); }},
    {"compartir_correcto", [](Alertas* p) { p->mostrarAlertaCompartirCorrecto(p); }},
    {"cargando", [](Alertas* p) { p->mostrarCargando(); }},
    {"cargando_sobre_alerta",
     [](Alertas* p) {
         // The alert goes first, so that the loading overlay is asked for while a popup is already
         // up.
         p->mostrarAlerta("ERROR_CONEXION", "");
         p->mostrarCargando();
     }},
};

class CapturaPopupTest : public test::DialogosTest, public ::testing::WithParamInterface<Captura> {};

TEST_P(CapturaPopupTest, IsDrawnAndSaved) {
    const Captura& c = GetParam();
    abrirPantalla();
    eng::Sprite* fondo = eng::Sprite::create("fondo.jpg");
    fondo->setPosition(240, 400);
    // Order -1 draws the background behind children at zero or above.
    pantalla->addChild(fondo, -1);
    c.abrir(pantalla);
    // The frames are compared pixel by pixel, so the popup has to be at its place before either is
    // drawn.
    asentar();

    // Draws the background alone by hiding its sibling nodes, then shows the children again so the
    // screenshot saved later has the popup in it.
    auto sinPopup = [&] {
        fondo->setVisible(true);
        for (eng::Node* n : pantalla->getChildren())
            if (n != fondo) n->setVisible(false);
        auto r = test::renderRunningScene();
        for (eng::Node* n : pantalla->getChildren()) n->setVisible(true);
        return r;
    };
    // Drawn before sinPopup runs, since that changes the visibility of the screen's children.
    auto conPopup = test::renderRunningScene();
    auto soloFondo = sinPopup();
    ASSERT_NE(conPopup, nullptr);
    ASSERT_NE(soloFondo, nullptr);
    // The popup darkens or covers the screen: the frame differs from the bare background in most places.
    int distintos = 0, total = 0;
    // Samples 20 rows (y 10 to 770) by 12 columns (x 10 to 450), 240 points in all, so at least
    // 121 must differ.
    for (int y = 10; y < 800; y += 40)
        for (int x = 10; x < 480; x += 40, ++total)
            if (!(conPopup->pixelAt(x, y) == soloFondo->pixelAt(x, y))) ++distintos;
    EXPECT_GT(distintos, total / 2);

    // The check above is an EXPECT, so the picture is written even when too few points differ.
    const std::string ruta = test::saveScreenshot(std::string("popup_") + c.nombre);
    // Stops here on an empty path, because file_size throws when the file does not exist.
    ASSERT_FALSE(ruta.empty());
    EXPECT_GT(std::filesystem::file_size(ruta), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Popups, CapturaPopupTest, ::testing::ValuesIn(kCapturas),
                         [](const ::testing::TestParamInfo<Captura>& caso) {
                             // Gives names such as Popups/CapturaPopupTest.IsDrawnAndSaved/trampas
                             // in place of an index, so one popup can be picked with a filter.
                             return std::string(caso.param.nombre);
                         });

}  // namespace
