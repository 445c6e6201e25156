// A loading overlay holds the player 15 s at most: then the back key and the screen's back button take its way
// back through the overlay, the wait counted from when the overlay went up, a resend's down-and-up in one frame
// being the same wait.
#include "dialogs/Piezas.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace {

class EsperaCargandoTest : public test::DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        abrirPantalla();
        volver = Piezas::imagen(pantalla, "ico_volver.png", {40, 762});
        pantalla->botonAtras(volver, [this] { ++tocados; });
    }
    eng::Sprite* volver = nullptr;
    int tocados = 0;
};

TEST_F(EsperaCargandoTest, TheBackKeyAndTheBackButtonLeaveThroughTheOverlayFromItsFifteenthSecond) {
    for (bool conTecla : {true, false}) {
        SCOPED_TRACE(conTecla ? "the back key" : "the back button");
        pantalla->ocultarCargando();
        h.step();
        pantalla->mostrarCargando();
        const double arriba = ahora();
        const auto usar = [&] { conTecla ? h.pressBack() : h.tap(volver); };
        h.advance(Alertas::ESPERA_MAXIMA_CARGANDO - 0.1);
        usar();
        EXPECT_EQ(pantalla->atrasPropios + tocados, 0) << "held below 15 s";
        EXPECT_FALSE(pantalla->atrasLibre());
        ASSERT_TRUE(hastaQue([&] { return pantalla->atrasLibre(); }, 1));
        EXPECT_NEAR(ahora() - arriba, Alertas::ESPERA_MAXIMA_CARGANDO, 1.5 / 60);
        captura("espera_cargando_15s");
        usar();
        EXPECT_EQ(pantalla->atrasPropios, conTecla ? 1 : 0);
        EXPECT_EQ(tocados, conTecla ? 0 : 1);
        EXPECT_EQ(pantalla->toques, 0) << "nothing else under the overlay";
        pantalla->atrasPropios = tocados = 0;
    }
}

TEST_F(EsperaCargandoTest, TheWaitCountsFromWhenTheOverlayWentUpAndAResendKeepsIt) {
    pantalla->mostrarCargando();
    h.advance(10);
    // A reply handler takes it down and puts it up again for a resend: one wait.
    pantalla->ocultarCargando();
    pantalla->mostrarCargando();
    h.advance(5.05);
    EXPECT_TRUE(pantalla->atrasLibre());
    // Down for a frame and up again: a new wait.
    pantalla->ocultarCargando();
    h.step();
    pantalla->mostrarCargando();
    EXPECT_FALSE(pantalla->atrasLibre());
    h.pressBack();
    EXPECT_EQ(pantalla->atrasPropios, 0);
    // No overlay: the back key and the button are the screen's own again.
    pantalla->ocultarCargando();
    h.pressBack();
    EXPECT_EQ(pantalla->atrasPropios, 1);
}

}  // namespace
