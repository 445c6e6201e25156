// The companion-platform friends: the list from the game server in its rows, the row that says there is
// nobody, the list's 21 resends, the notice to a friend under the loading overlay and its two outcomes, taps
// while an alert or the overlay is up, and the ways back.
#include <string>
#include <vector>

#include "lobby/PantallaNuevaPartidaAmigosZuberanto.h"
#include "tests/lobby/FilasPrueba.h"

namespace {

using test::Elemento;
using test::FilasTest;

using Pantalla = PantallaNuevaPartidaAmigosZuberanto;

const char* const TRES_AMIGOS = R"({"correcto":"true","listaAmigosEncontrados":[
    {"idUsuario":"31","nombre":"Ana Ruiz","idFB":""},
    {"idUsuario":"32","nombre":"Luis Gil","idFB":"fb-32"},
    {"idUsuario":"33","nombre":"Eva Sanz","idFB":""}]})";
const char* const NADIE = R"({"correcto":"true","listaAmigosEncontrados":[]})";

class AmigosZuberantoTest : public FilasTest {
protected:
    std::vector<test::ScriptedHttp::Request> listas() const {
        return test::deAccion(*http, Constantes::ACCION_LISTAR_AMIGOS_MESTOLINA);
    }
    std::vector<test::ScriptedHttp::Request> avisos() const { return aUrl(Constantes::SERVER_ZUBERANTO()); }
    Pantalla* abrirCon(const char* lista) {
        Pantalla* p = abrir<Pantalla>();
        responder(lista);
        return p;
    }
    // Answers the notice that is on its way: a status and body, or a failed transfer.
    void responderAviso(std::optional<long> estado, const std::string& cuerpo = "") {
        const auto a = pendienteEn(Constantes::SERVER_ZUBERANTO());
        ASSERT_TRUE(a.has_value()) << "no notice is on its way";
        if (estado)
            http->answer(a->index, *estado, cuerpo);
        else
            http->fail(a->index);
        aterrizar();
    }
};

// The list is asked for at once under the loading overlay; three friends are three rows in reply order, the
// section's edge under the third only.
TEST_F(AmigosZuberantoTest, TheFriendsOfTheServerBecomeRowsInReplyOrder) {
    Pantalla* p = abrir<Pantalla>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(listas().size(), 1u);
    EXPECT_EQ(listas()[0].url, Constantes::SERVER());
    test::esperarCuerpo(listas()[0], {{"idUsuario", test::ID_JUGADOR},
                                      {"accion", "listar_amigos_zuberanto"},
                                      {"version", "2"},
                                      {"deviceID", "dispositivo-1"},
                                      {"token", "sesion-1"}});
    comprobarMarco(p, T("amigos"));
    EXPECT_EQ(p->tamVisible, eng::Size(480, 800));

    responder(TRES_AMIGOS);
    EXPECT_FALSE(p->hayCargando);
    ASSERT_NE(p->listaAmigosZuberanto, nullptr);
    const std::vector<std::string> nombres = {"Ana Ruiz", "Luis Gil", "Eva Sanz"};
    ASSERT_EQ(comprobarFilasUsuarios(nombres, 240).size(), 3u);
    ASSERT_EQ(p->listaAmigos.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->listaAmigos.at(i)->idUsuario, static_cast<int>(31 + i));
        EXPECT_EQ(p->listaAmigos.at(i)->nombre, nombres[i]);
    }
    EXPECT_TRUE(avisos().empty());
    captura("lobby_amigos_zuberanto");
}

// Nobody in the list: the one row that says so, which notifies nobody.
TEST_F(AmigosZuberantoTest, AnEmptyListIsTheNobodyRowThatTapsNothing) {
    Pantalla* p = abrirCon(NADIE);
    comprobarFilaNadie();
    EXPECT_TRUE(p->listaAmigos.empty());
    tocarItem(0);
    EXPECT_TRUE(avisos().empty());
    EXPECT_FALSE(p->hayCargando);
    EXPECT_FALSE(p->hayPopup);
    captura("lobby_amigos_zuberanto_nadie");
}

// A tapped friend is notified through the companion endpoint under the loading overlay, the friend's id a JSON
// integer; a 200 says the friend was told, whatever the body, which is never read (not for a token either);
// any other outcome is the connection alert. The player stays on the list and may notify another.
TEST_F(AmigosZuberantoTest, ANoticeIsConfirmedOnlyWhenItArrived) {
    struct Caso {
        const char* nombre;
        std::optional<long> estado;
        const char* cuerpo;
        bool avisado;
    } casos[] = {
        {"200", 200, R"({"correcto":"true"})", true},
        {"200, refused body with a token", 200, R"({"correcto":"false","newToken":"otro"})", true},
        {"200, not JSON", 200, "ok", true},
        {"500", 500, R"({"correcto":"true"})", false},
        {"404", 404, "", false},
        {"failed transfer", std::nullopt, "", false},
    };
    Pantalla* p = abrirCon(TRES_AMIGOS);
    size_t n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        tocarItem(1);
        ASSERT_EQ(avisos().size(), ++n);
        test::esperarCuerpo(avisos().back(), {{"idUsuario", test::ID_JUGADOR},
                                              {"idJugador2", 32},
                                              {"accion", "avisar_zuberanto_fespa"},
                                              {"version", "2"},
                                              {"deviceID", "dispositivo-1"},
                                              {"token", "sesion-1"}});
        EXPECT_TRUE(p->hayCargando);
        EXPECT_FALSE(p->hayPopup);

        responderAviso(c.estado, c.cuerpo);
        EXPECT_FALSE(p->hayCargando);
        EXPECT_TRUE(p->hayPopup);
        EXPECT_EQ(muestra(T("avisado_amigo")), c.avisado);
        EXPECT_EQ(h.findByImage("aviso_campana.png") != nullptr, c.avisado);
        EXPECT_EQ(muestra(T("ERROR_CONEXION")), !c.avisado);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "sesion-1");
        if (c.avisado && n == 1) captura("lobby_amigos_zuberanto_avisado");
        ASSERT_TRUE(p->cerrarAlerta(Alertas::CIERRE_CANCELAR));
        esperarCierre(p);
        EXPECT_EQ(items().size(), 3u);
    }
    EXPECT_EQ(alServidor().size(), 1u);  // the list only: nothing of the notice goes to the game server
}

// Taps on friends while a notice is on its way or its alert is open notify nobody, so no alert stacks on another.
TEST_F(AmigosZuberantoTest, TapsWhileANoticeOrItsAlertIsUpDoNothing) {
    Pantalla* p = abrirCon(TRES_AMIGOS);
    tocarItem(0);
    tocarItem(2);
    EXPECT_EQ(avisos().size(), 1u);
    responderAviso(200);
    ASSERT_TRUE(p->hayPopup);
    tocarItem(2);
    EXPECT_EQ(avisos().size(), 1u);
    EXPECT_EQ(h.findAllByText(T("avisado_amigo")).size(), 1u);
    EXPECT_EQ(test::texto(avisos()[0], "accion"), "avisar_zuberanto_fespa");
    EXPECT_EQ(test::entero(avisos()[0], "idJugador2"), 31);
}

// A list that keeps failing is asked for again 21 times under the overlay, a fresh request each time; the 22nd
// failure shows the reply alert and leaves the screen without a list.
TEST_F(AmigosZuberantoTest, AFailingListIsResentTwentyOneTimesThenTheAlert) {
    Pantalla* p = abrir<Pantalla>();
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        if (i % 2)
            fallar();
        else
            responder(R"({"correcto":"false","mensaje":"error_servidor"})");
        ASSERT_EQ(listas().size(), static_cast<size_t>(i + 2));
        EXPECT_TRUE(p->hayCargando);
        EXPECT_FALSE(p->hayPopup);
    }
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-2");
    responder(R"({"correcto":"false","mensaje":"error_servidor"})");
    EXPECT_EQ(listas().size(), 22u);
    EXPECT_EQ(p->reintentos, 21);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_TRUE(muestra(T("error_servidor")));
    EXPECT_EQ(p->listaAmigosZuberanto, nullptr);
    for (const auto& r : listas()) EXPECT_EQ(test::miembros(r).size(), 5u);
}

// A server that never answers holds the list 15 s at most: then the back key leaves for the new-match menu (the
// back button too, in a second visit); the reply that comes later finds the screen gone, and its renewed token
// is kept all the same.
TEST_F(AmigosZuberantoTest, AListThatNeverComesLetsThePlayerLeaveAfterFifteenSecondsAndItsLateReplyIsDropped) {
    for (bool conBoton : {false, true}) {
        SCOPED_TRACE(conBoton ? "the back button" : "the back key");
        Pantalla* p = abrir<Pantalla>();
        const auto pedida = http->firstPending();
        ASSERT_TRUE(pedida);
        const auto atras = [&] { conBoton ? h.tap(h.findByImage(p, "ico_volver.png")) : h.pressBack(); };
        h.advance(Alertas::ESPERA_MAXIMA_CARGANDO - 0.5);
        EXPECT_FALSE(llevaA("PantallaNuevaPartida", atras));
        h.advance(0.5);
        EXPECT_TRUE(llevaA("PantallaNuevaPartida", atras));

        const std::string token = std::string("sesion-tarde-") + (conBoton ? "2" : "1");
        http->answer(pedida->index, std::string(R"({"correcto":"true","newToken":")") + token +
                                        R"(","listaAmigosEncontrados":[{"idUsuario":"31","nombre":"Ana"}]})");
        aterrizar();
        EXPECT_TRUE(abrio("PantallaNuevaPartida"));
        EXPECT_EQ(h.findByText("Ana"), nullptr);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), token);
    }
}

// The back button and key lead to the new-match menu, but not while the list loads; with an alert up the key
// brings the banner back and closes the alert.
TEST_F(AmigosZuberantoTest, BackLeadsToTheNewMatchMenuButNotWhileLoading) {
    Pantalla* p = abrir<Pantalla>();
    EXPECT_FALSE(llevaA("PantallaNuevaPartida", [&] { h.pressBack(); }));
    EXPECT_FALSE(llevaA("PantallaNuevaPartida", [&] { h.tap(h.findByImage(p, "ico_volver.png")); }));

    responder(TRES_AMIGOS);
    tocarItem(0);
    responderAviso(200);
    atrasCierraElPopupYLuegoVaA(p, "PantallaNuevaPartida");

    p = abrirCon(TRES_AMIGOS);
    EXPECT_TRUE(llevaA("PantallaNuevaPartida", [&] { h.tap(h.findByImage(p, "ico_volver.png")); }));
}

}  // namespace
