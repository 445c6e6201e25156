// The user search: its frame in each mode, the name check before sending, the result rows and the row that
// says nothing was found, a new match against a found user, adding a friend or a rival, and the ways back.
#include "dialogs/Piezas.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "tests/lobby/ListasPrueba.h"

namespace {

using test::ListasTest;
using test::Usu;

// The tests rely on this order: row i holds id 31 + i, so a tap on row 1 must send 32 and one on
// row 2 must send 33. Three rows also let the last be told from the others by its foot image.
const std::vector<Usu> ENCONTRADOS = {{31, "Pedro"}, {32, "Pedrito"}, {33, "Pedraza"}};

// A test drives the real screen through these helpers: abrirCon opens it, searches and answers,
// then tocarFila chooses a result. What the screen sent is read back from http, by the request
// count taken just before the step.
class BuscarTest : public ListasTest {
protected:
    // With an empty vector this is still an accepted reply, which the screen treats differently
    // from test::REHUSADA: a list with no rows instead of the nothing-found row.
    static std::string encontrados(const std::vector<Usu>& usuarios) {
        return test::listaUsuarios("listaUsuariosEncontrados", usuarios);
    }
    // Null until a first search has been answered, so a caller must have had a reply before it
    // reads items.
    eng::ListView* lista(const eng::Node* p) const { return h.findType<eng::ListView>(p); }
    // Types the name and taps the search icon.
    void buscar(PantallaNuevaPartidaBuscarUsu* p, const std::string& nombre) {
        // Several tests search repeatedly on one screen; emptying the box first keeps the previous
        // name out of the next request.
        p->editBoxBuscar->setText("");
        h.typeInto(p->editBoxBuscar, nombre);
        tocar(h.findByImage(p, "ico_buscar.png"));
    }
    // A search answered with these users.
    PantallaNuevaPartidaBuscarUsu* abrirCon(bool soyAmigo, bool nuevaPartida, int dondeVolver,
                                            const std::vector<Usu>& usuarios) {
        empezarDeNuevo();
        auto* p = abrir<PantallaNuevaPartidaBuscarUsu>(soyAmigo, nuevaPartida, dondeVolver);
        if (!p) return nullptr;
        // "Ped" is three bytes, the shortest length the name check lets through, so there is a
        // request for the reply below to answer.
        buscar(p, "Ped");
        responder(encontrados(usuarios));
        return p;
    }
    // Needs a list with at least i + 1 items. The tap goes through the row's centre on the screen,
    // so an overlay that blocks touches blocks this one as well.
    void tocarFila(const eng::Node* p, size_t i) { tocar(h.centreOf(lista(p)->getItem(i))); }
};

TEST_F(BuscarTest, TheFrameShowsTheSearchBarUnderTheTitleOfItsMode) {
    // soyAmigo picks between the two adding titles when nuevaPartida is false; the new-match title
    // is checked with soyAmigo true.
    const struct {
        bool soyAmigo;
        bool nuevaPartida;
        const char* titulo;
    } modos[] = {{true, true, "nueva_partida"}, {true, false, "aniadir_amigo"}, {false, false, "aniadir_enemigo"}};
    for (const auto& m : modos) {
        SCOPED_TRACE(m.titulo);
        auto* p = abrir<PantallaNuevaPartidaBuscarUsu>(m.soyAmigo, m.nuevaPartida, 0);
        ASSERT_NE(p, nullptr);
        // The table holds screen positions. The search box and its icon are written as 602 + 50
        // because they sit 50 above the bottom of sec.png, which lies at 602 on the screen.
        test::comprobarTabla(p, {
                                    {"fondo.jpg", {240, 400}},
                                    {"cabecera.png", {240, 762}},
                                    test::texto(T(m.titulo), {240, 765}, Piezas::BOLD, 36),
                                    {"ico_volver.png", {40, 762}},
                                    test::imagen("pie.png", {240, 705}, 180),
                                    {"sec.png", {240, 650}},
                                    test::imagen("pie.png", {240, 590}),
                                    test::campo(T("buscar_usu"), {200, 602 + 50}, {350, 50}, 50, 0),
                                    {"ico_buscar.png", {420, 602 + 50}},
                                });
        eng::EditBox* caja = p->editBoxBuscar;
        ASSERT_NE(caja, nullptr);
        // This position is relative to the parent, sec.png, unlike the table's: (200, 50) here is
        // (200, 652) on the screen.
        EXPECT_EQ(caja->getPosition(), eng::Vec2(200, 50));
        EXPECT_EQ(caja->getParent(), h.findByImage(p, "sec.png"));
        EXPECT_EQ(caja->getContentSize(), eng::Size(350, 50));
        EXPECT_EQ(caja->getMaxLength(), 50);
        EXPECT_EQ(caja->getPlaceHolder(), T("buscar_usu"));
        // Before a search there is no list at all, not an empty one, and opening the screen sends
        // nothing in any of the modes.
        EXPECT_EQ(lista(p), nullptr);
        EXPECT_EQ(http->count(), 0u);
        EXPECT_FALSE(p->hayCargando);
        if (m.nuevaPartida) captura("buscar_usuario");
    }
}

TEST_F(BuscarTest, ANameOfTwoBytesOrLessIsRefusedBeforeSendingAndALongerOneIsSentTrimmed) {
    // The name is trimmed first and then measured in bytes. "  ab  " is six bytes but two once
    // trimmed, so it is refused; "áé" is two characters but four bytes in UTF-8, so it is sent.
    // The space inside "Ana Mar" stays.
    const struct {
        const char* escrito;
        const char* enviado;  // null: refused
    } casos[] = {
        {"", nullptr},  {"   ", nullptr},   {"ab", nullptr}, {"  ab  ", nullptr},
        {"abc", "abc"}, {"  abc  ", "abc"}, {"áé", "áé"},    {" Ana Mar ", "Ana Mar"},
    };
    auto* p = abrir<PantallaNuevaPartidaBuscarUsu>(true, true, 0);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("'") + c.escrito + "'");
        soltarPendientes();
        // The count before the search is also the index its request will have, which is how
        // http->at(antes) finds it below.
        const size_t antes = http->count();
        buscar(p, c.escrito);
        if (!c.enviado) {
            EXPECT_EQ(http->count(), antes);
            EXPECT_EQ(textoAlerta(p), T("error_usuario_corto_largo"));
            EXPECT_FALSE(p->hayCargando);
            // One screen serves all eight cases, so the alert has to be gone before the next case
            // types and taps.
            cerrarPopup(p);
            continue;
        }
        ASSERT_EQ(http->count(), antes + 1);
        test::esperarCuerpo(http->at(antes), conSobre({{"nombre", c.enviado},
                                                       {"idUsuario", test::ID_JUGADOR},
                                                       {"accion", "buscar_posibles_amigos"}}));
        EXPECT_TRUE(p->hayCargando);
        // Answering ends the loading state; while it lasts the search icon does nothing and the
        // next case could not send.
        responder(encontrados({}));
        EXPECT_FALSE(p->hayCargando);
    }
}

TEST_F(BuscarTest, TheResultsAreRowsOfNamesAndEachSearchReplacesThem) {
    auto* p = abrirCon(true, true, 0, ENCONTRADOS);
    ASSERT_NE(p, nullptr);
    eng::ListView* l = lista(p);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getPosition(), eng::Vec2(0, 90));
    EXPECT_EQ(l->getContentSize(), eng::Size(480, 510));
    ASSERT_EQ(l->getItems().size(), 3u);
    for (size_t i = 0; i < ENCONTRADOS.size(); ++i) {
        eng::Node* fila = l->getItem(i);
        eng::Label* nombre = h.findByText(fila, ENCONTRADOS[i].nombre);
        ASSERT_NE(nombre, nullptr);
        EXPECT_EQ(nombre->getPosition(), eng::Vec2(240, 20));
        EXPECT_EQ(nombre->getDimensions(), eng::Size(300, 60));
        eng::Sprite* pie = h.findByImage(fila, "pie.png");
        // The foot closes the whole section, so it belongs to the last row, index 2, and to no
        // other.
        EXPECT_EQ(pie != nullptr, i == 2);
        if (pie) {
            EXPECT_EQ(pie->getPosition(), eng::Vec2(240, -5));
        }
    }
    captura("buscar_usuario_resultados");

    buscar(p, "Luisa");
    responder(encontrados({{40, "Luisa"}}));
    // A second search must replace the list node, not lay a new one over the old.
    ASSERT_EQ(h.findAllOfType<eng::ListView>(p).size(), 1u);
    ASSERT_EQ(lista(p)->getItems().size(), 1u);
    EXPECT_NE(h.findByText(lista(p), "Luisa"), nullptr);
    // The users behind the rows are replaced too. Were they appended, there would be four and
    // index 0 would still be Pedro, 31, under a row that reads Luisa.
    ASSERT_EQ(p->listaAmigos.size(), 1u);
    EXPECT_EQ(p->listaAmigos[0]->idUsuario, 40);

    // An accepted reply with nobody in it leaves the result area empty.
    buscar(p, "Nadie");
    responder(encontrados({}));
    // The list exists but has no items, whereas a refused search leaves one item with a message.
    ASSERT_NE(lista(p), nullptr);
    EXPECT_TRUE(lista(p)->getItems().empty());
}

TEST_F(BuscarTest, AnyRefusedOrFailedSearchShowsTheNothingFoundRowInPlaceOfTheResults) {
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "unreachable" : "refused");
        // Real results are put up first, so that the check for Pedro further down shows they were
        // cleared.
        auto* p = abrirCon(true, true, 0, ENCONTRADOS);
        buscar(p, "Ped");
        if (falla)
            fallar();
        else
            responder(test::REHUSADA);
        EXPECT_FALSE(p->hayCargando);
        EXPECT_FALSE(p->hayPopup);  // no alert
        ASSERT_EQ(h.findAllOfType<eng::ListView>(p).size(), 1u);
        ASSERT_EQ(lista(p)->getItems().size(), 1u);
        eng::Label* texto = h.findByText(lista(p), T("error_buscar_usuario"));
        ASSERT_NE(texto, nullptr);
        // The message spans the full 480 width, while a name's label is 300 wide.
        EXPECT_EQ(texto->getDimensions(), eng::Size(480, 60));
        EXPECT_EQ(h.findByText(lista(p), "Pedro"), nullptr);
        const size_t antes = http->count();
        tocarFila(p, 0);
        EXPECT_EQ(http->count(), antes);  // no resend, and the row chooses nobody
        EXPECT_TRUE(sigue(p));
    }
}

TEST_F(BuscarTest, AFoundUserChosenStartsOneMatchAndTheMainScreenListsIt) {
    auto* p = abrirCon(true, true, 0, ENCONTRADOS);
    const size_t antes = http->count();
    tocarFila(p, 1);
    ASSERT_EQ(http->count(), antes + 1);
    // Row 1 gives idJugador2 32, sent as an integer. With nuevaPartida true a tap on a row starts
    // a match instead of adding the user.
    test::esperarCuerpo(http->at(antes), conSobre({{"idUsuario", test::ID_JUGADOR},
                                                   {"nombre", test::NOMBRE_JUGADOR},
                                                   {"idJugador2", 32},
                                                   {"idioma", "es"},
                                                   {"accion", "partida_usuario"}}));
    ASSERT_NE(java->last("trackGoogleAnalytics"), nullptr);
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "PARTIDA TURNOS");
    EXPECT_TRUE(p->hayCargando);
    // Until the match is answered, neither another row nor the search icon may send anything;
    // otherwise a second tap would start a second match.
    tocarFila(p, 0);
    tocar(h.findByImage(p, "ico_buscar.png"));
    EXPECT_EQ(http->count(), antes + 1);

    responder(test::ACEPTADA);
    EXPECT_TRUE(abrio("PantallaPrincipal"));
}

TEST_F(BuscarTest, ARefusedMatchShowsTheServersMessageAndTheResultsStay) {
    auto* p = abrirCon(true, true, 0, ENCONTRADOS);
    tocarFila(p, 0);
    responder(test::REHUSADA);
    EXPECT_EQ(textoAlerta(p), "error_servidor");
    // A refused match is not resent: one tap, one request, then the alert.
    EXPECT_EQ(test::deAccion(*http, "partida_usuario").size(), 1u);
    EXPECT_EQ(lista(p)->getItems().size(), 3u);
    EXPECT_TRUE(sigue(p));
}

TEST_F(BuscarTest, AChosenUserIsAddedAndTheListItWasAddedToOpensAtOnce) {
    const struct {
        bool soyAmigo;
        int dondeVolver;
        const char* miembro;
        const char* accion;
    } casos[] = {
        {true, 0, "idNuevoAmigo", "nuevo_amigo"},
        {true, 1, "idNuevoAmigo", "nuevo_amigo"},
        {false, 1, "idNuevoEnemigo", "nuevo_enemigo"},
    };
    // With nuevaPartida false, soyAmigo decides both the action and the name of the member that
    // carries the id, and dondeVolver is handed on to the list that opens.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion + std::string(" ") + std::to_string(c.dondeVolver));
        auto* p = abrirCon(c.soyAmigo, false, c.dondeVolver, ENCONTRADOS);
        const size_t antes = http->count();
        tocarFila(p, 2);
        ASSERT_EQ(http->count(), antes + 1);
        test::esperarCuerpo(http->at(antes),
                            conSobre({{"idUsuario", test::ID_JUGADOR}, {c.miembro, 33}, {"accion", c.accion}}));
        // No reply has been given yet, so the list opens on the tap itself, unlike a new match,
        // which waits for its answer. This local hides the helper lista() for the rest of the
        // block.
        auto* lista = abierta<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->soyAmigo, c.soyAmigo);
        EXPECT_EQ(lista->dondeVolver, c.dondeVolver != 0);
        EXPECT_TRUE(test::deAccion(*http, "partida_usuario").empty());
    }
}

TEST_F(BuscarTest, TheAddsReplyIsReadOnlyForARenewedTokenThoughTheSearchIsGone) {
    for (const bool soyAmigo : {true, false}) {
        SCOPED_TRACE(soyAmigo ? "friend" : "rival");
        abrirCon(soyAmigo, false, 0, ENCONTRADOS);
        // The tap replaces the search screen, so the layer is asked for afresh and no pointer to
        // the search is kept.
        tocarFila(capa(), 0);
        auto* lista = abierta<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(lista, nullptr);
        // Each pass uses its own token, so the second cannot pass on the value the first one
        // stored.
        const std::string token = soyAmigo ? "sesion-2" : "sesion-3";
        responder(R"({"correcto":"true","newToken":")" + token + R"("})");
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), token);
        // The same pointer as before the reply: the answer neither reopens nor replaces the list.
        EXPECT_EQ(abierta<PantallaNuevaPartidaAmigos>(), lista);
        EXPECT_FALSE(lista->hayPopup);
    }
}

TEST_F(BuscarTest, TheBackButtonAndTheBackKeyLeadBackToWhereTheSearchCameFrom) {
    const struct {
        bool soyAmigo;
        bool nuevaPartida;
        int dondeVolver;
        const char* pantalla;
        bool listaAmigos;  // the list opened is a friend list
        bool botonAlMenu;  // the list the back button opens returns to the friends and rivals menu
    } casos[] = {
        {true, true, 0, "PantallaNuevaPartida", false, false},
        {true, false, 0, "PantallaNuevaPartidaAmigos", true, false},
        {true, false, 1, "PantallaNuevaPartidaAmigos", true, true},
        {false, false, 1, "PantallaNuevaPartidaAmigos", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + (c.soyAmigo ? " friends " : " rivals ") +
                     std::to_string(c.dondeVolver));
        // Key and button differ in one case, {true, false, 0}: the button opens a list with
        // dondeVolver false, the key one with it true. With dondeVolver 1 both give true.
        for (const bool porTecla : {false, true}) {
            empezarDeNuevo();
            abrir<PantallaNuevaPartidaBuscarUsu>(c.soyAmigo, c.nuevaPartida, c.dondeVolver);
            if (porTecla)
                atras();
            else
                tocar(h.findByImage(capa(), "ico_volver.png"));
            ASSERT_TRUE(abrio(c.pantalla));
            // Null in the first case, which leads to the new-match menu, so the list checks are
            // skipped there; the assertion on the screen's name keeps the other cases from being
            // skipped unnoticed.
            if (auto* lista = abierta<PantallaNuevaPartidaAmigos>()) {
                EXPECT_EQ(lista->soyAmigo, c.soyAmigo);
                // The back key always leads to a list whose back leads to the friends and rivals menu.
                EXPECT_EQ(lista->dondeVolver, porTecla || c.botonAlMenu);
            }
        }
    }
}

TEST_F(BuscarTest, WhileLoadingNothingAnswersAndUnderAPopupTheBackKeyClosesItWithTheBanner) {
    auto* p = abrir<PantallaNuevaPartidaBuscarUsu>(true, false, 0);
    buscar(p, "Pedro");
    ASSERT_TRUE(p->hayCargando);
    tocar(h.findByImage(p, "ico_volver.png"));
    atras();
    EXPECT_TRUE(sigue(p));
    // A failed search ends the loading without an alert, which leaves the screen free for the next
    // one.
    fallar();

    // One byte is refused before sending, which raises an alert without any request.
    buscar(p, "P");
    ASSERT_TRUE(p->hayPopup);
    asentarPopup(p);
    tocar(h.findByImage(p, "ico_volver.png"));
    EXPECT_TRUE(sigue(p));
    atras();
    // One call in the whole test: the key pressed earlier, during loading, did not touch the
    // banner.
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    // The key that closes the alert is used up by it, so the search must still be open once the
    // alert has gone.
    esperarCierre(p);
    EXPECT_TRUE(sigue(p));
}

}  // namespace
