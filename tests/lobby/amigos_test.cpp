// The friend and rival lists: the frame and the list request, the rows of each kind, the resends of a refused
// list, a new match against a friend, deleting, the chat and statistics buttons, a tap through the open chat,
// and the roads of the back button, the back key and the add bar.
#include "core/Etiquetas.h"
#include "core/ImagenFB.h"
#include "dialogs/Piezas.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "tests/lobby/ListasPrueba.h"

namespace {

using test::Elemento;
using test::ListasTest;
using test::Usu;

// The ids, not the row positions, are what the requests and the chat are checked for: row 0 is 12
// and row 1 is 13. Neither has a Facebook id.
const std::vector<Usu> AMIGOS = {{12, "Eva"}, {13, "Luis"}};
// The first with a Facebook account: its picture is downloaded.
const std::vector<Usu> AMIGOS_FB = {{12, "Eva", "fb-12"}, {13, "Luis"}};
const std::vector<Usu> ENEMIGOS = {{21, "Marta"}, {22, "Pablo"}};
constexpr const char* CHAT_VACIO = R"({"correcto":"true","listaComentarios":[]})";

class AmigosTest : public ListasTest {
protected:
    // The users travel under a member name that depends on the kind of list, so a reply written
    // for the other kind would not carry them where this list's reply does.
    static std::string respuestaLista(bool soyAmigo, const std::vector<Usu>& usuarios) {
        return test::listaUsuarios(soyAmigo ? "listaAmigosEncontrados" : "listaEnemigosEncontrados", usuarios);
    }
    static const char* accionLista(bool soyAmigo) { return soyAmigo ? "listar_amigos" : "listar_enemigos"; }

    // The list open and its request answered with these users.
    PantallaNuevaPartidaAmigos* abrirCon(bool soyAmigo, int dondeVolver, const std::vector<Usu>& usuarios) {
        empezarDeNuevo();
        PantallaNuevaPartidaAmigos* p = abrir<PantallaNuevaPartidaAmigos>(soyAmigo, dondeVolver);
        // Null only when the screen did not open. A test that goes straight on to use the pointer
        // relies on the opening having worked.
        if (!p) return nullptr;
        responder(respuestaLista(soyAmigo, usuarios));
        return p;
    }
    eng::ListView* lista(const eng::Node* p) const { return h.findType<eng::ListView>(p); }
    // Null until the list reply has been handled, because the list view does not exist before
    // that.
    eng::Node* fila(const eng::Node* p, size_t i) const { return lista(p) ? lista(p)->getItem(i) : nullptr; }
    // A tap on row i away from its buttons and picture.
    void tocarFila(const eng::Node* p, size_t i) { tocar(eng::Vec2(150, h.centreOf(fila(p, i)).y)); }
    // Looks inside that one row, since the same picture stands in the other rows too. Null when
    // the row has no such button, as with the chat button of a rival.
    eng::Sprite* boton(const eng::Node* p, size_t i, const char* imagen) const {
        return h.findByImage(fila(p, i), imagen);
    }
    // Opens the chat from row i's button and answers its first poll.
    void abrirChat(PantallaNuevaPartidaAmigos* p, size_t i) {
        tocar(boton(p, i, "bt_chat_off.png"));
        // A failed ASSERT leaves this helper only; the calling test goes on. The chat counts as
        // open from the tap, before its first poll has a reply.
        ASSERT_TRUE(p->chatAbierto);
        responder(CHAT_VACIO);
        // Taps are aimed at screen positions, so the window must stand still before a test touches
        // it.
        asentarPopup(p);
    }
};

// Opens the list and leaves its request unanswered, so what is checked here is the part of the
// screen that does not depend on the reply: the frame, the add bar and the loading state.
TEST_F(AmigosTest, TheFrameAndTheAddBarShowAndTheListIsAskedForAtOnce) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        empezarDeNuevo();
        // Taken before the screen opens, so that the request the opening sends has index `antes`,
        // whatever was sent earlier in the test.
        const size_t antes = http->count();
        auto* p = abrir<PantallaNuevaPartidaAmigos>(soyAmigo, 0);
        ASSERT_NE(p, nullptr);
        test::comprobarTabla(p, {
                                    {"fondo.jpg", {240, 400}},
                                    {"cabecera.png", {240, 762}},
                                    test::texto(T(soyAmigo ? "amigos" : "enemigos"), {240, 765}, Piezas::BOLD, 40),
                                    {"ico_volver.png", {40, 762}},
                                    test::imagen("pie.png", {240, 705}, 180),
                                    {"sec.png", {240, 650}},
                                    {"ico_anadir.png", {65, 602 + 50}},
                                    test::texto(T(soyAmigo ? "aniadir_amigo" : "aniadir_enemigo"), {300, 602 + 20},
                                                Piezas::REGULAR, 28, {300, 100}, eng::TextHAlignment::Center,
                                                eng::TextVAlignment::Top, eng::Color3B::black()),
                                });
        EXPECT_NE(p->getTag(), TAG_PANTALLA);
        EXPECT_TRUE(p->hayCargando);
        EXPECT_EQ(lista(p), nullptr);  // built by the reply
        // Opening sends exactly one request; a second one would mean the list is asked for twice.
        ASSERT_EQ(http->count(), antes + 1);
        test::esperarCuerpo(http->at(antes),
                            conSobre({{"idUsuario", test::ID_JUGADOR}, {"accion", accionLista(soyAmigo)}}));
    }
}

// The friends' pass uses the list with one Facebook account, so the downloaded picture is checked
// once and the generic avatar three times: on the second friend and on both rivals.
TEST_F(AmigosTest, FriendRowsCarryTheNameThePictureAndThreeButtonsRivalRowsOnlyTheX) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        const std::vector<Usu>& usuarios = soyAmigo ? AMIGOS_FB : ENEMIGOS;
        auto* p = abrirCon(soyAmigo, 0, usuarios);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->hayCargando);
        eng::ListView* l = lista(p);
        ASSERT_NE(l, nullptr);
        // From y 90 with a height of 510 the list ends at 600, below the add bar centred at 650.
        EXPECT_EQ(l->getPosition(), eng::Vec2(0, 90));
        EXPECT_EQ(l->getContentSize(), eng::Size(480, 510));
        ASSERT_EQ(l->getItems().size(), 2u);
        ASSERT_EQ(p->listaAmigos.size(), 2u);
        for (size_t i = 0; i < usuarios.size(); ++i) {
            SCOPED_TRACE(usuarios[i].nombre);
            eng::Node* f = fila(p, i);
            // The user list runs parallel to the rows: entry i is the user of row i.
            EXPECT_EQ(p->listaAmigos[i]->idUsuario, usuarios[i].id);
            EXPECT_EQ(f->getPosition().x, 240);
            eng::Label* nombre = h.findByText(f, usuarios[i].nombre);
            ASSERT_NE(nombre, nullptr);
            EXPECT_EQ(nombre->getPosition(), eng::Vec2(240, 20));
            EXPECT_EQ(nombre->getColor(), eng::Color3B::black());
            eng::Sprite* pie = h.findByImage(f, "pie.png");
            // The section's lower edge belongs to the last row alone. With two users row 0 has
            // none and row 1 has it, 6 units below the row's own origin.
            if (i + 1 == usuarios.size()) {
                ASSERT_NE(pie, nullptr);
                EXPECT_EQ(pie->getPosition(), eng::Vec2(240, -6));
            } else {
                EXPECT_EQ(pie, nullptr);
            }

            const bool conFB = !usuarios[i].idFB.empty();
            auto* foto = h.findType<ImagenFB>(f);
            EXPECT_EQ(foto != nullptr, conFB);
            if (conFB) {
                // The picture is a request of its own, to the address made from the friend's
                // Facebook id, so it adds to the total request count.
                EXPECT_TRUE(http->last(ImagenFB::urlPerfilFacebook(usuarios[i].idFB)));
                EXPECT_EQ(foto->getPosition(), eng::Vec2(50, 38));
                EXPECT_FLOAT_EQ(foto->getScale(), 0.55f);
                eng::Sprite* marco = h.findByImage(f, "fondo_avatar_fb_listado.png");
                ASSERT_NE(marco, nullptr);
                // The frame is scaled apart from the photo, 0.7 against 0.55, while both stand at
                // the same point of the row.
                EXPECT_FLOAT_EQ(marco->getScale(), 0.7f);
                EXPECT_EQ(marco->getPosition(), eng::Vec2(50, 38));
            } else {
                eng::Sprite* avatar = h.findByImage(f, "avatar_generico.png");
                ASSERT_NE(avatar, nullptr);
                EXPECT_FLOAT_EQ(avatar->getScale(), 0.6f);
                EXPECT_EQ(avatar->getPosition(), eng::Vec2(50, 38));
            }

            // The x places count from the right: the X at 440, then the chat and the statistics 60
            // units apart. `enAmbas` marks the button that rivals have as well.
            const struct {
                const char* imagen;
                float x;
                bool enAmbas;
            } botones[] = {
                {"bt_cancel.png", 440, true}, {"bt_chat_off.png", 380, false}, {"bt_estadis.png", 320, false}};
            for (const auto& b : botones) {
                eng::Sprite* s = boton(p, i, b.imagen);
                if (!soyAmigo && !b.enAmbas) {
                    EXPECT_EQ(s, nullptr) << b.imagen;
                    continue;
                }
                ASSERT_NE(s, nullptr) << b.imagen;
                EXPECT_EQ(s->getPosition(), eng::Vec2(b.x, 35)) << b.imagen;
                // The tag holds the user's id and not the row index, 12 and 13 for the friends, so
                // a button still names its user when rows come and go.
                EXPECT_EQ(s->getTag(), usuarios[i].id) << b.imagen;
            }
        }
        EXPECT_EQ(p->botonesBorrar.size(), 2u);
        // The button lists must match what the rows show: two chat and two statistics buttons for
        // two friends, none for rivals, while the X is counted for both kinds.
        EXPECT_EQ(p->botonesChat.size(), soyAmigo ? 2u : 0u);
        EXPECT_EQ(p->botonesEstadisticas.size(), soyAmigo ? 2u : 0u);
        captura(soyAmigo ? "lista_amigos" : "lista_enemigos");
    }
}

// An empty list still builds the list view with one item, so code that walks the items must not
// take each of them for a user.
TEST_F(AmigosTest, AnEmptyListSaysSoInOneRowThatStartsNothing) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        auto* p = abrirCon(soyAmigo, 0, {});
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(lista(p)->getItems().size(), 1u);
        eng::Label* texto = h.findByText(fila(p, 0), T("error_buscar_amigos"));
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->getPosition(), eng::Vec2(240, 20));
        EXPECT_EQ(texto->getDimensions(), eng::Size(480, 60));
        // On the friends' list a tap on a user's row sends a match request; the same tap on the
        // message row must leave the count as it was.
        const size_t antes = http->count();
        tocarFila(p, 0);
        EXPECT_EQ(http->count(), antes);
        EXPECT_TRUE(sigue(p));
        EXPECT_FALSE(p->hayPopup);
    }
}

TEST_F(AmigosTest, ARefusedListIsAskedFor21TimesMoreThenTheServersMessageShows) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        empezarDeNuevo();
        const size_t antes = http->count();
        auto* p = abrir<PantallaNuevaPartidaAmigos>(soyAmigo, 0);
        for (int i = 0; i < PantallaNuevaPartidaAmigos::MAX_REINTENTOS; ++i) {
            responder(test::REHUSADA);
            // The first request has index `antes`, and refusal i brings the resend at `antes` + 1
            // + i. After the first refusal (i = 0) the count is `antes` + 2; after the last (i =
            // 20) it is `antes` + 22.
            ASSERT_EQ(http->count(), antes + 2 + i);
            test::esperarCuerpo(http->at(antes + 1 + i),
                                conSobre({{"idUsuario", test::ID_JUGADOR}, {"accion", accionLista(soyAmigo)}}));
            // The resends are silent: the loading overlay stays up and a refusal shows no alert
            // while retries remain.
            EXPECT_TRUE(p->hayCargando);
            EXPECT_FALSE(p->hayPopup);
        }
        EXPECT_EQ(p->reintentos, 21);
        fallar();  // the 22nd failure: no more resends
        EXPECT_EQ(http->count(), antes + 22);
        EXPECT_FALSE(p->hayCargando);
        // The last attempt ends as a failed transfer, so the alert has the connection text and not
        // the message of the 21 refusals before it.
        EXPECT_EQ(textoAlerta(p), T("ERROR_CONEXION"));
        EXPECT_EQ(lista(p), nullptr);
    }
}

TEST_F(AmigosTest, ChoosingAFriendStartsOneMatchAndTheMainScreenListsIt) {
    auto* p = abrirCon(true, 0, AMIGOS);
    ASSERT_NE(p, nullptr);
    const size_t antes = http->count();
    tocarFila(p, 1);
    ASSERT_EQ(http->count(), antes + 1);
    // The match request names the opponent by id, 13 for row 1, and carries the player's own name
    // beside the id.
    test::esperarCuerpo(http->at(antes), conSobre({{"idUsuario", test::ID_JUGADOR},
                                                   {"nombre", test::NOMBRE_JUGADOR},
                                                   {"idJugador2", 13},
                                                   {"idioma", "es"},
                                                   {"accion", "partida_usuario"}}));
    ASSERT_NE(java->last("trackGoogleAnalytics"), nullptr);
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "PARTIDA TURNOS");
    EXPECT_TRUE(p->hayCargando);

    // While it is on its way, no row and no row button answers.
    tocarFila(p, 0);
    // Both the chosen row and another one are tapped, then an X: the loading state has to block
    // rows and buttons alike, or a second match or a delete would go out.
    tocarFila(p, 1);
    tocar(boton(p, 0, "bt_cancel.png"));
    EXPECT_EQ(http->count(), antes + 1);
    EXPECT_TRUE(sigue(p));

    responder(test::ACEPTADA);
    EXPECT_TRUE(abrio("PantallaPrincipal"));
}

TEST_F(AmigosTest, ARefusedMatchShowsTheServersMessageAndTheListStays) {
    auto* p = abrirCon(true, 0, AMIGOS);
    tocarFila(p, 0);
    responder(test::REHUSADA);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_EQ(textoAlerta(p), "error_servidor");
    // Unlike a refused list, a refused match is not sent again by itself: one tap gives one
    // request, and the player has to choose again.
    EXPECT_EQ(test::deAccion(*http, "partida_usuario").size(), 1u);
    EXPECT_TRUE(sigue(p));
    EXPECT_EQ(lista(p)->getItems().size(), 2u);
}

// The same tap that starts a match on the friends' list sends nothing here; rival rows react
// through their X alone.
TEST_F(AmigosTest, SelectingARivalDoesNothing) {
    auto* p = abrirCon(false, 0, ENEMIGOS);
    const size_t antes = http->count();
    tocarFila(p, 0);
    EXPECT_EQ(http->count(), antes);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_TRUE(sigue(p));
}

TEST_F(AmigosTest, DeletingSendsTheDeleteAndOpensTheSameListAgainWithItsWayBack) {
    // `dondeVolver` decides the way back, 0 for the new-match screen and 1 for the friends and
    // rivals menu. The kind of list decides only the delete action.
    const struct {
        bool soyAmigo;
        int dondeVolver;
        const char* accion;
        const char* atras;
    } casos[] = {
        {true, 0, "eliminar_amigo", "PantallaNuevaPartida"},
        {true, 1, "eliminar_amigo", "PantallaMenuAmigosEnemigos"},
        {false, 1, "eliminar_enemigo", "PantallaMenuAmigosEnemigos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion + std::string(" ") + std::to_string(c.dondeVolver));
        const std::vector<Usu>& usuarios = c.soyAmigo ? AMIGOS : ENEMIGOS;
        auto* p = abrirCon(c.soyAmigo, c.dondeVolver, usuarios);
        const size_t antes = http->count();
        tocar(boton(p, 1, "bt_cancel.png"));
        ASSERT_EQ(http->count(), antes + 1);
        test::esperarCuerpo(
            http->at(antes),
            conSobre({{"idUsuario", test::ID_JUGADOR}, {"idJugador2", usuarios[1].id}, {"accion", c.accion}}));
        // The list opens anew before the delete has a reply: none has been given at this point.
        auto* nueva = abierta<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(nueva, nullptr);
        EXPECT_NE(nueva, p);
        EXPECT_EQ(nueva->soyAmigo, c.soyAmigo);
        // The way back is handed to the reopened list; if it were lost, the back arrow below would
        // lead to the wrong screen for a list opened with 1.
        EXPECT_EQ(nueva->dondeVolver, c.dondeVolver != 0);
        // The X lies inside the row, so its touch must not count as a choice of that friend too.
        EXPECT_TRUE(test::deAccion(*http, "partida_usuario").empty());

        // The delete's reply is read by nobody; the new list asks after it.
        responder(test::ACEPTADA);
        // The delete has index `antes` and the new list's request `antes` + 1, which gives two
        // requests in total.
        ASSERT_EQ(http->count(), antes + 2);
        EXPECT_EQ(http->at(antes + 1).text("accion"), accionLista(c.soyAmigo));
        responder(respuestaLista(c.soyAmigo, {usuarios[0]}));
        EXPECT_EQ(lista(nueva)->getItems().size(), 1u);

        tocar(h.findByImage(nueva, "ico_volver.png"));
        EXPECT_TRUE(abrio(c.atras));
    }
}

TEST_F(AmigosTest, TheDeletesReplyIsReadOnlyForARenewedTokenThoughItsScreenIsGone) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friends" : "rivals");
        auto* p = abrirCon(soyAmigo, 0, soyAmigo ? AMIGOS : ENEMIGOS);
        tocar(boton(p, 0, "bt_cancel.png"));
        auto* nueva = abierta<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(nueva, nullptr);
        ASSERT_NE(nueva, p);
        // Each pass uses its own token, so the second pass cannot succeed on the value the first
        // one stored.
        const std::string token = soyAmigo ? "sesion-2" : "sesion-3";
        // One reply carries both a refusal and a new token. The token has to be kept even so,
        // while the refusal itself is dropped along with the screen that asked.
        responder(R"({"correcto":"false","mensaje":"error_servidor","newToken":")" + token + R"("})");
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), token);
        EXPECT_FALSE(nueva->hayPopup);  // nobody shows the refusal
        EXPECT_EQ(abierta<PantallaNuevaPartidaAmigos>(), nueva);
    }
}

TEST_F(AmigosTest, TheChatButtonOpensTheChatAndItsTouchStartsNoMatch) {
    auto* p = abrirCon(true, 0, AMIGOS);
    // Counts match requests alone, because the open chat sends requests of its own and the total
    // would grow with them.
    const size_t antes = test::deAccion(*http, "partida_usuario").size();
    abrirChat(p, 0);
    EXPECT_EQ(p->idAmigoChat, 12);
    EXPECT_EQ(test::deAccion(*http, "partida_usuario").size(), antes);
    captura("lista_amigos_chat");

    // The chat's back arrow lies over the screen's back button: it closes the chat and nothing more.
    tocar(p->btVolverChat);
    ASSERT_TRUE(sigue(p));
    esperarCierre(p);
    EXPECT_FALSE(p->chatAbierto);
    EXPECT_TRUE(sigue(p));

    // A plain tap on the row afterwards starts the match.
    soltarPendientes();
    // Shows that the chat leaves no block behind: the row that stayed quiet under the chat
    // button's touch takes a plain tap again.
    tocarFila(p, 0);
    const auto partidas = test::deAccion(*http, "partida_usuario");
    ASSERT_EQ(partidas.size(), antes + 1);
    EXPECT_EQ(test::entero(partidas.back(), "idJugador2"), 12);
}

TEST_F(AmigosTest, ATapThroughTheOpenChatOrAnAlertDeletesNothingAndLeavesNothing) {
    for (const bool chat : {true, false}) {
        SCOPED_TRACE(chat ? "chat" : "alert");
        auto* p = abrirCon(true, 1, AMIGOS);
        // The places are measured before the popup opens and tapped as points, so each touch meets
        // whatever lies on top there, as a finger would.
        const eng::Vec2 borrar = h.centreOf(boton(p, 0, "bt_cancel.png"));
        const eng::Vec2 conversar = h.centreOf(boton(p, 1, "bt_chat_off.png"));
        const eng::Vec2 estadis = h.centreOf(boton(p, 0, "bt_estadis.png"));
        const eng::Vec2 anadir = h.centreOf(h.findByImage(p, "sec.png"));
        if (chat) {
            abrirChat(p, 0);
        } else {
            // The alert comes from a real refused match on row 1, so this case has already sent
            // one match request before the taps begin.
            tocarFila(p, 1);
            responder(test::REHUSADA);  // the refused match's alert
            asentarPopup(p);
        }
        // Taken after the popup is up, so the match request that produced the alert is not held
        // against the taps.
        const size_t partidas = test::deAccion(*http, "partida_usuario").size();
        for (const eng::Vec2 punto : {borrar, conversar, estadis, anadir, h.centreOf(fila(p, 1))}) {
            tocar(punto);
            ASSERT_TRUE(sigue(p));
            EXPECT_TRUE(p->hayPopup);
            EXPECT_EQ(p->chatAbierto, chat);
        }
        EXPECT_TRUE(test::deAccion(*http, "eliminar_amigo").empty());
        EXPECT_EQ(test::deAccion(*http, "partida_usuario").size(), partidas);
        if (!chat) captura("lista_amigos_alerta");
    }
}

TEST_F(AmigosTest, TheStatisticsButtonOpensTheFriendsStatistics) {
    auto* p = abrirCon(true, 0, AMIGOS);
    tocar(boton(p, 1, "bt_estadis.png"));
    EXPECT_TRUE(abrio("PantallaAjustesEstadisticas"));
    EXPECT_TRUE(test::deAccion(*http, "partida_usuario").empty());
}

TEST_F(AmigosTest, TheBackButtonTheBackKeyAndTheAddBarTakeTheirRoads) {
    for (const int dondeVolver : {0, 1}) {
        for (const bool soyAmigo : {true, false}) {
            SCOPED_TRACE(std::string(soyAmigo ? "friends" : "rivals") + " back " + std::to_string(dondeVolver));
            // The destination follows from `dondeVolver` alone; friends and rivals with the same
            // value go back to the same screen.
            const char* destino = dondeVolver ? "PantallaMenuAmigosEnemigos" : "PantallaNuevaPartida";

            // The back button and the back key wait out the loading overlay, then lead the same way.
            empezarDeNuevo();
            auto* p = abrir<PantallaNuevaPartidaAmigos>(soyAmigo, dondeVolver);
            ASSERT_TRUE(p->hayCargando);
            tocar(h.findByImage(p, "ico_volver.png"));
            atras();
            EXPECT_TRUE(sigue(p));
            // An empty list is enough here: the reply takes the loading overlay away, and the back
            // button that was dead a moment ago now works.
            responder(respuestaLista(soyAmigo, {}));
            tocar(h.findByImage(p, "ico_volver.png"));
            EXPECT_TRUE(abrio(destino));

            // The previous road has left the screen, so each further road starts from a newly
            // opened one.
            p = abrirCon(soyAmigo, dondeVolver, {});
            atras();
            EXPECT_TRUE(abrio(destino));

            p = abrirCon(soyAmigo, dondeVolver, {});
            tocar(h.findByImage(p, "sec.png"));
            auto* buscar = abierta<PantallaNuevaPartidaBuscarUsu>();
            ASSERT_NE(buscar, nullptr);
            EXPECT_EQ(buscar->soyAmigo, soyAmigo);
            EXPECT_FALSE(buscar->nuevaPartida);
            // The search screen receives the same way back as this list, so the choice made when
            // the list was opened survives the detour.
            EXPECT_EQ(buscar->dondeVolver, dondeVolver);
        }
    }
}

TEST_F(AmigosTest, UnderAPopupTheBackButtonAndAddBarDoNothingAndTheBackKeyClosesItWithTheBanner) {
    empezarDeNuevo();
    auto* p = abrir<PantallaNuevaPartidaAmigos>(true, 1);
    // Runs 22 times: the first request and its 21 resends are all refused, and the last refusal
    // brings the alert.
    for (int i = 0; i <= PantallaNuevaPartidaAmigos::MAX_REINTENTOS; ++i) responder(test::REHUSADA);
    ASSERT_TRUE(p->hayPopup);
    asentarPopup(p);
    tocar(h.findByImage(p, "ico_volver.png"));
    // The add bar is tapped by its place, because under the popup the touch has to go to the top
    // layer and not to the node.
    tocar(eng::Vec2(240, 650));
    EXPECT_TRUE(sigue(p));
    EXPECT_TRUE(p->hayPopup);

    atras();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    // The popup must be gone before the next key press. The first press closes it and asks for the
    // banner once; the second finds no popup and leaves the screen.
    esperarCierre(p);
    EXPECT_TRUE(sigue(p));
    atras();
    EXPECT_TRUE(abrio("PantallaMenuAmigosEnemigos"));
}

}  // namespace
