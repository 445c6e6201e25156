// The Facebook-friends screen: the friends from the Java layer in their rows, the replies of other shapes, the
// challenge of one friend (once per tap while it is on its way) and its reply, the log-in road when no Facebook
// id is stored and its one-time guard, and the ways back.
#include <string>
#include <vector>

#include "core/ImagenFB.h"
#include "core/PuentePlataforma.h"
#include "lobby/PantallaNuevaPartidaAmigosFB.h"
#include "platform/DesktopJava.h"
#include "tests/lobby/FilasPrueba.h"

namespace {

using test::Elemento;
using test::FilasTest;

using Pantalla = PantallaNuevaPartidaAmigosFB;

eng::Value amigo(const char* id, const char* nombre) {
    return eng::ValueMap{{"id", id}, {"name", nombre}, {"picture", std::string("https://fotos.example/") + id}};
}
const eng::Value TRES_AMIGOS =
    eng::ValueMap{{"amigos", eng::ValueVector{amigo("fb-11", "Ana Ruiz"), amigo("fb-22", "Luis Gil"),
                                              amigo("fb-33", "Eva Sanz")}}};

const eng::ValueMap IDENTIDAD{
    {"idFB", "fb-1001"}, {"nombre", "Marta"}, {"email", "marta@example.com"}, {"accessToken", "EAAB-1"}};

class AmigosFBTest : public FilasTest {
protected:
    void SetUp() override {
        FilasTest::SetUp();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1001");
    }
    // Opens the screen with the Java layer answering the friends with `amigos`.
    Pantalla* abrirCon(const eng::Value& amigos) {
        java->answer("amigosFB", Pantalla::RESPUESTA_AMIGOS, amigos);
        Pantalla* p = abrir<Pantalla>();
        aterrizar();
        return p;
    }
    std::vector<test::ScriptedHttp::Request> retos() const {
        return test::deAccion(*http, Constantes::ACCION_PARTIDA_USUARIO_FB);
    }
};

// With a stored Facebook id the friends are asked of the Java layer under the loading overlay; three friends
// become three rows in their order, each with its picture by id, the section's edge under the last.
TEST_F(AmigosFBTest, TheFriendsOfTheJavaLayerBecomeRowsInTheirOrder) {
    Pantalla* p = abrir<Pantalla>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(java->count("amigosFB"), 1u);
    EXPECT_TRUE(java->last("amigosFB")->params.isNull());
    EXPECT_TRUE(p->hayCargando);
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("AmigosSelectors", "getAmigosFB"));
    EXPECT_EQ(p->listaAmigosFB, nullptr);
    comprobarMarco(p, T("amigos_fb"));

    java->send("getAmigosFB", TRES_AMIGOS);
    aterrizar();
    EXPECT_FALSE(p->hayCargando);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("AmigosSelectors", "getAmigosFB"));
    ASSERT_NE(p->listaAmigosFB, nullptr);
    const std::vector<std::string> nombres = {"Ana Ruiz", "Luis Gil", "Eva Sanz"};
    const auto filas = comprobarFilasUsuarios(
        nombres, 260, {test::imagen("user.jpg", {25, 10}), test::imagen("fondo_avatar_fb_listado.png", {65, 38})});
    ASSERT_EQ(filas.size(), 3u);
    const char* ids[] = {"fb-11", "fb-22", "fb-33"};
    ASSERT_EQ(p->listaAmigos.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(nombres[i]);
        const eng::Node* fila = filas[i];
        auto* foto = h.findType<ImagenFB>(fila);
        ASSERT_NE(foto, nullptr);
        EXPECT_TRUE(foto->desplazar);
        EXPECT_EQ(foto->getAnchorPoint(), eng::Vec2(0, 0));
        EXPECT_FLOAT_EQ(foto->getScale(), 0.6f);
        EXPECT_FLOAT_EQ(h.findByImage(fila, "fondo_avatar_fb_listado.png")->getScale(), 0.8f);

        const Amigo* a = p->listaAmigos.at(i);
        EXPECT_EQ(a->idUsuario, 0);
        EXPECT_EQ(a->nombre, nombres[i]);
        EXPECT_EQ(a->idFB, ids[i]);
        // The picture comes by the friend's id; the reply's own "picture" is not used.
        EXPECT_EQ(aUrl(ImagenFB::urlPerfilFacebook(ids[i])).size(), 1u);
        EXPECT_TRUE(aUrl(std::string("https://fotos.example/") + ids[i]).empty());
    }
    EXPECT_TRUE(retos().empty());
    captura("lobby_amigos_fb");
}

// Replies of other shapes: no friends, or a map without the list, is the one "nobody" row that taps nothing; a
// reply that is no map and not null leaves the screen without a list, to be left by the back button.
TEST_F(AmigosFBTest, RepliesWithoutFriendsShowTheNobodyRowOrNoList) {
    struct Caso {
        const char* nombre;
        eng::Value respuesta;
        bool filaNadie;
    } casos[] = {
        {"empty list", eng::ValueMap{{"amigos", eng::ValueVector{}}}, true},
        {"no list", eng::ValueMap{{"otros", eng::ValueVector{amigo("fb-11", "Ana")}}}, true},
        {"list of another type", eng::ValueMap{{"amigos", "fb-11"}}, true},
        {"text", eng::Value("fb-11"), false},
        {"vector", eng::Value(eng::ValueVector{amigo("fb-11", "Ana")}), false},
        {"number", eng::Value(3), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        java->clearMessages();
        Pantalla* p = abrirCon(c.respuesta);
        EXPECT_FALSE(p->hayCargando);
        EXPECT_FALSE(p->hayPopup);
        EXPECT_EQ(java->count("loginFB"), 0u);
        EXPECT_FALSE(PuentePlataforma::estaRegistrado("AmigosSelectors", "getAmigosFB"));
        if (!c.filaNadie) {
            EXPECT_EQ(p->listaAmigosFB, nullptr);
            EXPECT_EQ(h.findType<eng::ListView>(), nullptr);
            continue;
        }
        comprobarFilaNadie();
        EXPECT_TRUE(p->listaAmigos.empty());
        tocarItem(0);
        aterrizar();
        EXPECT_TRUE(retos().empty());
    }
    captura("lobby_amigos_fb_nadie");
}

// The desktop's Java layer has no Facebook friends to give: the "nobody" row.
TEST_F(AmigosFBTest, TheDesktopJavaLayerAnswersNoFriends) {
    PuentePlataforma::setCapaJava(std::make_shared<platform::DesktopJava>(platform::DesktopSettings{}));
    Pantalla* p = abrir<Pantalla>();
    ASSERT_TRUE(hastaQue([&] { return p->listaAmigosFB != nullptr; }, 5));
    EXPECT_FALSE(p->hayCargando);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_NE(h.findByText(items()[0], T("error_buscar_amigos")), nullptr);
}

// A tapped friend is challenged by Facebook id, without the loading overlay; further taps while the request is
// on its way make no second match; an accepted match leaves for the main screen.
TEST_F(AmigosFBTest, ATappedFriendIsChallengedOnceByFacebookId) {
    Pantalla* p = abrirCon(TRES_AMIGOS);
    tocarItem(1);
    ASSERT_EQ(retos().size(), 1u);
    test::esperarCuerpo(retos()[0], {{"idUsuario", test::ID_JUGADOR},
                                     {"idFb", "fb-22"},
                                     {"idioma", "es"},
                                     {"accion", "partida_con_usuario_fb"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", "sesion-1"}});
    EXPECT_EQ(retos()[0].url, Constantes::SERVER());
    EXPECT_FALSE(p->hayCargando);
    ASSERT_EQ(java->count("trackGoogleAnalytics"), 1u);
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "PARTIDA TURNOS");

    tocarItem(1);
    tocarItem(2);
    EXPECT_EQ(retos().size(), 1u);
    EXPECT_EQ(java->count("trackGoogleAnalytics"), 1u);

    EXPECT_TRUE(p->pidiendoPartida);
    EXPECT_TRUE(llevaA("PantallaPrincipal", [&] { responder(R"({"correcto":"true","newToken":"sesion-2"})"); }));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "sesion-2");
}

// A refused match shows the server's message, or the connection alert; the list stays, and the next tap asks
// again.
TEST_F(AmigosFBTest, ARefusedChallengeShowsTheReplyAlertAndTheListStays) {
    Pantalla* p = abrirCon(TRES_AMIGOS);
    tocarItem(0);
    responder(R"({"correcto":"false","mensaje":"usuario_no_existe"})");
    EXPECT_TRUE(muestra(T("usuario_no_existe")));
    EXPECT_TRUE(p->hayPopup);
    EXPECT_TRUE(sigue(p));
    EXPECT_EQ(items().size(), 3u);
    ASSERT_TRUE(p->cerrarAlerta(Alertas::CIERRE_CANCELAR));
    esperarCierre(p);

    tocarItem(2);
    ASSERT_EQ(retos().size(), 2u);
    EXPECT_EQ(retos()[1].text("idFb"), "fb-33");
    fallar();
    EXPECT_TRUE(muestra(T("ERROR_CONEXION")));
    EXPECT_EQ(items().size(), 3u);
    captura("lobby_amigos_fb_rechazo");
}

// Without a stored Facebook id nothing is asked of the Java layer: the link starts at once, and once it is
// recorded on the server the screen opens anew and asks for the friends.
TEST_F(AmigosFBTest, WithoutAFacebookIdTheLinkComesFirstAndOpensTheScreenAgain) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    java->answer("loginFB", "loginFBCompleto", IDENTIDAD);
    Pantalla* p = abrir<Pantalla>();
    EXPECT_EQ(java->count("amigosFB"), 0u);
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_TRUE(p->fbAmigos);

    aterrizar();
    ASSERT_EQ(test::deAccion(*http, "guardar_id_fb").size(), 1u);
    java->answer("amigosFB", Pantalla::RESPUESTA_AMIGOS, TRES_AMIGOS);
    responder(R"({"correcto":"true","idFB":"fb-1001"})");
    ASSERT_TRUE(hastaQue([&] { return h.findType<Pantalla>() && h.findType<Pantalla>() != p; }, 1));
    Pantalla* nueva = h.findType<Pantalla>();
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "fb-1001");
    EXPECT_EQ(java->count("amigosFB"), 1u);
    aterrizar();
    EXPECT_EQ(items().size(), 3u);
    EXPECT_FALSE(nueva->fbAmigos);
    EXPECT_EQ(java->count("loginFB"), 1u);
}

// A null friends reply links the account again; a screen that a link opened does not link again, whether it
// still finds no Facebook id or gets null again: it shows the Facebook alert, so the link never loops.
TEST_F(AmigosFBTest, ANullReplyLinksOnceAndTheLinkedScreenNeverLinksAgain) {
    Pantalla* p = abrirCon(eng::Value());
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_TRUE(p->fbAmigos);
    EXPECT_EQ(p->listaAmigosFB, nullptr);

    struct Caso {
        const char* nombre;
        const char* idFB;
    } casos[] = {{"no id after the link", ""}, {"null after the link", "fb-1001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        java->clearMessages();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, c.idFB);
        java->answer("amigosFB", Pantalla::RESPUESTA_AMIGOS, eng::Value());
        Pantalla* tras = abrir<Pantalla>(true);
        aterrizar();
        EXPECT_EQ(java->count("loginFB"), 0u);
        EXPECT_FALSE(tras->fbAmigos);
        EXPECT_FALSE(tras->hayCargando);
        EXPECT_TRUE(tras->hayPopup);
        EXPECT_TRUE(muestra(T("error_fb")));
    }
    captura("lobby_amigos_fb_error_fb");
}

// The back button and the back key lead to the new-match menu; the key does nothing while loading, and closes
// a popup (the banner back first).
TEST_F(AmigosFBTest, BackLeadsToTheNewMatchMenu) {
    Pantalla* p = abrirCon(TRES_AMIGOS);
    p->mostrarAlerta("avisado_amigo", "");
    atrasCierraElPopupYLuegoVaA(p, "PantallaNuevaPartida");

    p = abrirCon(TRES_AMIGOS);
    EXPECT_TRUE(llevaA("PantallaNuevaPartida", [&] { h.tap(h.findByImage(p, "ico_volver.png")); }));

    // While the friends are on their way the loading overlay holds the key and the button alike.
    java->leaveUnanswered("amigosFB");
    p = abrir<Pantalla>();
    EXPECT_FALSE(llevaA("PantallaNuevaPartida", [&] { h.pressBack(); }));
    EXPECT_FALSE(llevaA("PantallaNuevaPartida", [&] { h.tap(h.findByImage(p, "ico_volver.png")); }));
}

}  // namespace
