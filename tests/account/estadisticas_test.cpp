// The statistics screen: the request it sends as it opens, the header, the page of figures with its shares
// (64-bit sums, no division without games), a refused reply, the share icon, and the two ways back.
#include "account/PantallaAjustesEstadisticas.h"
#include "core/Constantes.h"
#include "dialogs/Piezas.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "tests/account/MenusPrueba.h"

namespace {

using Piezas::BOLD;
using Piezas::REGULAR;
using prueba::MenusTest;
using test::Elemento;

class EstadisticasTest : public MenusTest {
protected:
    PantallaAjustesEstadisticas* abrirDe(int idUsuario) {
        pantalla = abrir<PantallaAjustesEstadisticas>(idUsuario);
        return pantalla;
    }
    void responder(const std::string& cuerpo) {
        ASSERT_EQ(http->count(), 1u);
        http->answer(0, cuerpo);
        aterrizar();
    }
    // The last request answered with some figures.
    void responderUltima() {
        ASSERT_GT(http->count(), 0u);
        http->answer(http->count() - 1, aceptada(R"("partidasGanadas":1)"));
        aterrizar();
    }
    // The text of the label at that place ("" when none).
    std::string textoEn(eng::Vec2 posicion) const {
        auto labels =
            h.findAllOfType<eng::Label>(pantalla, [&](eng::Label* l) { return l->getPosition() == posicion; });
        return labels.size() == 1 ? labels[0]->getString() : "";
    }
    PantallaAjustesEstadisticas* pantalla = nullptr;
};

// The header: background, header, title, back and share icons.
std::vector<Elemento> cabecera(const std::string& titulo) {
    return {test::imagen("fondo.jpg", {240, 400}), test::imagen("cabecera.png", {240, 762}),
            test::texto(titulo, {240, 765}, BOLD, 40), test::imagen("ico_volver.png", {40, 762}),
            test::imagen("ico_fb.png", {440, 762})};
}

// A row of the page: caption right-aligned, value left-aligned, black, in 300 x 100 boxes at the top.
std::vector<Elemento> fila(float y, const std::string& caption, float tamano, const std::string& valor) {
    return {prueba::negro(caption, {50, y}, tamano, {300, 100}, eng::TextHAlignment::Right),
            prueba::negro(valor, {440, y}, 24, {300, 100})};
}

// A share: the number only, no box, the default colour.
Elemento cifra(const std::string& valor, eng::Vec2 pos) {
    return test::texto(valor, pos, REGULAR, 28);
}

TEST_F(EstadisticasTest, OpeningAsksForTheTotalsOfThatUserUnderTheLoadingOverlay) {
    ASSERT_NE(abrirDe(31), nullptr);
    EXPECT_TRUE(pantalla->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    test::esperarCuerpo(http->at(0), conSobre({{"idUsuario", 31}, {"accion", "obtener_estadis_totales"}}));
    // The header, and the loading overlay over it.
    auto tabla = cabecera(T("estadisticas"));
    Elemento overlay = test::imagen("", {0, 0});
    overlay.z = 100;
    tabla.push_back(overlay);
    test::comprobarHijos(pantalla, tabla);
}

TEST_F(EstadisticasTest, TheReplyFillsThePageWithEachFigureAndTheShares) {
    abrirDe(test::ID_JUGADOR);
    responder(
        aceptada(R"("partidasGanadas":1,"partidasPerdidas":"2","palabrasAcertadas":"125","palabrasFalladas":40,)"
                 R"("segundos":"3600","maxPalabras":22,"roscosCompletos":null)"));
    EXPECT_FALSE(pantalla->hayCargando);
    auto tabla = cabecera(T("estadisticas"));
    tabla.push_back(test::imagen("estadisticas.png", {240, 443}));
    tabla = prueba::mas(tabla, fila(645, T("partidas_jugadas"), 24, "3"));
    tabla = prueba::mas(tabla, fila(580, T("partidas_ganadas"), 24, "1"));
    tabla.push_back(cifra("33", {413, 616}));
    tabla = prueba::mas(tabla, fila(515, T("partidas_perdidas"), 24, "2"));
    tabla.push_back(cifra("66", {413, 551}));
    tabla = prueba::mas(tabla, fila(450, T("paneles_resueltos"), 22, "125"));
    tabla = prueba::mas(tabla, fila(385, T("paneles_fallados"), 24, "40"));
    tabla = prueba::mas(tabla, fila(320, T("segundos"), 24, "3600"));
    tabla = prueba::mas(tabla, fila(255, T("max_palabras"), 24, "22"));
    tabla = prueba::mas(tabla, fila(190, T("roscos_completos"), 24, "0"));
    test::comprobarHijos(pantalla, tabla);
    captura("pantalla_estadisticas");
}

TEST_F(EstadisticasTest, TheSharesAreWholePercentsOfTheGamesPlayedAndZeroWithoutGames) {
    struct Caso {
        const char* ganadas;
        const char* perdidas;
        std::string jugadas, deGanadas, dePerdidas;
    } casos[] = {
        {"0", "0", "0", "0", "0"},
        {"3", "1", "4", "75", "25"},
        {"2", "1", "3", "66", "33"},
        {"7", "0", "7", "100", "0"},
        // Sums and products past 32 bits.
        {"2000000000", "2000000000", "4000000000", "50", "50"},
        {"2147483647", "1", "2147483648", "99", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ganadas) + " " + c.perdidas);
        http->holdAll();
        const size_t n = http->count();
        abrirDe(test::ID_JUGADOR);
        http->answer(n, aceptada(std::string(R"("partidasGanadas":)") + c.ganadas + R"(,"partidasPerdidas":")" +
                                 c.perdidas + R"(")"));
        aterrizar();
        EXPECT_EQ(textoEn({440, 645}), c.jugadas);
        EXPECT_EQ(textoEn({413, 616}), c.deGanadas);
        EXPECT_EQ(textoEn({413, 551}), c.dePerdidas);
    }
    EXPECT_EQ(PantallaAjustesEstadisticas::porcentaje(1, 3), 33);
    EXPECT_EQ(PantallaAjustesEstadisticas::porcentaje(5, 0), 0);
}

TEST_F(EstadisticasTest, ARefusedReplyShowsItsMessageAndBackWaitsForThePopupsButton) {
    abrirDe(test::ID_JUGADOR);
    h.pressBack();  // loading: nothing
    EXPECT_EQ(actual<PantallaAjustesEstadisticas>(), pantalla);
    responder(rechazada("error_info_partida"));
    ASSERT_TRUE(pantalla->hayPopup);
    EXPECT_NE(h.findByText(pantalla->ventanaAlerta, T("error_info_partida")), nullptr);
    EXPECT_EQ(h.findByImage("estadisticas.png"), nullptr);
    limpiarRegistro();
    h.pressBack();
    EXPECT_TRUE(enRegistro("CANCEL"));
    h.advance(0.5);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(actual<PantallaAjustesEstadisticas>(), pantalla);
    h.tap(pantalla->btCerrar);
    EXPECT_TRUE(hastaQue([&] { return !pantalla->hayPopup; }, 1));
    EXPECT_EQ(http->count(), 1u);  // nothing is resent
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
}

TEST_F(EstadisticasTest, BackLeadsToTheOptionsMenuForThePlayerAndToTheFriendListForAFriend) {
    struct Caso {
        int idUsuario;
        bool tecla;
    } casos[] = {{test::ID_JUGADOR, false}, {test::ID_JUGADOR, true}, {31, false}, {31, true}};
    http->autoAnswer(Constantes::SERVER(), 200, aceptada());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idUsuario);
        abrirDe(c.idUsuario);
        aterrizar();
        limpiarRegistro();
        if (c.tecla)
            h.pressBack();
        else
            h.tap(h.findByImage("ico_volver.png"));
        if (c.idUsuario == test::ID_JUGADOR) {
            EXPECT_TRUE(llegoA("PantallaMenu"));
        } else {
            // The friend list as a list of friends, whose own back leads to the new-match menu.
            const auto* amigos = actual<PantallaNuevaPartidaAmigos>();
            ASSERT_NE(amigos, nullptr);
            EXPECT_TRUE(amigos->soyAmigo);
            EXPECT_FALSE(amigos->dondeVolver);
        }
        EXPECT_EQ(enRegistro("ATRAS"), c.tecla);
    }
    // A friend whose id is the player's own, as stored at the time of going back.
    abrirDe(31);
    aterrizar();
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 31);
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaMenu");
}

TEST_F(EstadisticasTest, TheShareIconSharesOnceTheFiguresAreIn) {
    // Under the loading overlay the icon does nothing.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-77");
    abrirDe(test::ID_JUGADOR);
    ASSERT_TRUE(pantalla->hayCargando);
    h.tap(h.findByImage("ico_fb.png"));
    EXPECT_EQ(java->count("quitarPublicidad"), 0u);
    EXPECT_EQ(pantalla->cabeceraCompartir, nullptr);

    // Linked: the banner goes, the header picture goes up at (240, 195), the screenshot is shared.
    responderUltima();
    h.tap(h.findByImage("ico_fb.png"));
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);
    ASSERT_NE(pantalla->cabeceraCompartir, nullptr);
    EXPECT_EQ(pantalla->cabeceraCompartir->getPosition(), eng::Vec2(240, 195));
    EXPECT_TRUE(hastaQue([&] { return java->count("compartirFBcaptura") == 1; }, 2));
    EXPECT_EQ(java->count("loginFB"), 0u);

    // Not linked: the link starts (and the share follows it, not the Facebook-friends road).
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    java->clearMessages();
    abrirDe(test::ID_JUGADOR);
    responderUltima();
    pantalla->fbAmigos = true;
    h.tap(h.findByImage("ico_fb.png"));
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_FALSE(pantalla->fbAmigos);
    EXPECT_EQ(java->count("quitarPublicidad"), 0u);
}

}  // namespace
