// The in-match chat on a bare screen against the scripted server: the window and its first poll, the poll every
// 5 seconds, the bubbles and their sizes, sending a line, the pending line and its resends, replies that come
// late, the two ways of closing, and the report-user road.
#include <string>
#include <vector>

#include "core/Constantes.h"
#include "core/UtilidadesVisual.h"
#include "engine/widgets/ListView.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace {

using test::DialogosTest;
using test::entero;
using test::miembros;

constexpr int YO = test::ID_JUGADOR;
constexpr int AMIGO = 42;

// One line of a "listaComentarios" reply.
struct Linea {
    std::string idChat;
    int idUsuario;
    std::string texto;
};

std::string respuesta(const std::vector<Linea>& lineas) {
    std::string json = R"({"correcto":"true","listaComentarios":[)";
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) json += ",";
        json += R"({"idChat":")" + lineas[i].idChat + R"(","idUsuario":")" + std::to_string(lineas[i].idUsuario) +
                R"(","idAmigo":"0","texto":")" + lineas[i].texto + R"(","fecha":"hoy"})";
    }
    return json + "]}";
}

eng::Vec2 pos(const eng::Node* n) {
    return n ? n->getPosition() : eng::Vec2(-1, -1);
}

const char* const REHUSADA = R"({"correcto":"false","mensaje":"ERROR_CONEXION"})";

class VentanaChatTest : public DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        iniciarSesion();
    }

    // The chat open over a bare screen, its first poll on its way.
    void abrirChat() {
        abrirPantalla();
        pantalla->mostrarChat(AMIGO);
        h.step();
    }
    // The chat open and its first poll answered with these lines.
    void abrirChatCon(const std::vector<Linea>& lineas) {
        abrirChat();
        responder(respuesta(lineas));
    }

    // Ends the oldest request held with this body (or a failed transfer), and lets its reply be handled.
    void responder(const std::string& cuerpo) {
        const auto p = http->firstPending();
        ASSERT_TRUE(p.has_value());
        http->answer(p->index, cuerpo);
        aterrizar();
    }
    void fallar() {
        const auto p = http->firstPending();
        ASSERT_TRUE(p.has_value());
        http->fail(p->index);
        aterrizar();
    }
    void escribir(const std::string& texto) {
        h.typeInto(pantalla->editBoxChat, texto);
        h.pressReturnIn(pantalla->editBoxChat);
    }

    std::vector<test::ScriptedHttp::Request> deAccion(const char* accion) const {
        return test::deAccion(*http, accion);
    }
    // The poll timer's interval, for the next poll to go out.
    void pasarIntervalo() { h.advance(Alertas::INTERVALO_CHAT); }

    eng::ListView* lista() const { return pantalla->listaChat.get(); }
    std::vector<eng::Button*> burbujas() const {
        std::vector<eng::Button*> out;
        if (lista())
            for (eng::Node* n : lista()->getItems()) out.push_back(static_cast<eng::Button*>(n));
        return out;
    }
    static std::string textoDe(const eng::Button* burbuja) {
        for (eng::Node* hijo : burbuja->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(hijo)) return label->getString();
        return "";
    }
    std::string pendiente() const { return BDLocal::getStringForKey(Alertas::CHAT_LOCAL_DATOS); }
};

TEST_F(VentanaChatTest, OpensFullScreenOverTheScreenAndPollsAtOnce) {
    abrirPantalla();
    BDLocal::setStringForKey(Alertas::CHAT_LOCAL_DATOS, "{\"accion\":\"guardar_chat_nuevo\"}");
    pantalla->mostrarChat(AMIGO);
    h.step();

    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_TRUE(pantalla->recibiendoChat);
    EXPECT_EQ(pantalla->idAmigoChat, AMIGO);
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);

    ASSERT_NE(pantalla->fondoAlerta, nullptr);
    EXPECT_EQ(pantalla->fondoAlerta->getOpacity(), 220);
    EXPECT_EQ(pantalla->fondoAlerta->getParent(), pantalla);
    EXPECT_EQ(pantalla->fondoAlerta->getLocalZOrder(), Alertas::Z_POPUP);
    eng::Layer* v = pantalla->ventanaAlerta;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(v->getNumberOfRunningActions(), 0u);  // no slide

    EXPECT_EQ(imagen("fondo.jpg")->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(imagen("cabecera.png")->getPosition(), eng::Vec2(240, 762));
    eng::Label* titulo = texto(T("Chat"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->getPosition(), eng::Vec2(240, 760));
    EXPECT_EQ(titulo->getFontFile(), "RobotoCondensed-Bold.ttf");
    EXPECT_EQ(titulo->getFontSize(), 36);
    EXPECT_EQ(titulo->getDimensions(), eng::Size());
    EXPECT_EQ(pantalla->btVolverChat, imagen("ico_volver.png"));
    EXPECT_EQ(pantalla->btVolverChat->getPosition(), eng::Vec2(40, 762));
    EXPECT_EQ(pantalla->btMolestar, imagen("chat_molestar.png"));
    EXPECT_EQ(pantalla->btMolestar->getPosition(), eng::Vec2(440, 762));

    eng::EditBox* caja = pantalla->editBoxChat;
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->getParent(), v);
    EXPECT_EQ(caja->getPosition(), eng::Vec2(240, 35));
    EXPECT_EQ(caja->getContentSize(), eng::Size(480, 70));
    EXPECT_EQ(caja->getMaxLength(), 100);
    EXPECT_EQ(caja->getPlaceHolder(), "");
    EXPECT_EQ(caja->getReturnType(), eng::EditBox::ReturnType::Send);
    EXPECT_EQ(caja->getDelegate(), pantalla);

    ASSERT_NE(lista(), nullptr);
    EXPECT_EQ(lista()->getParent(), v);
    EXPECT_EQ(lista()->getPosition(), eng::Vec2(0, 70));
    EXPECT_EQ(lista()->getContentSize(), eng::Size(480, 650));
    EXPECT_EQ(lista()->referenceCount(), 2);  // its parent's and the chat's own

    EXPECT_TRUE(pantalla->hayCargando);  // until the first reply
    ASSERT_EQ(http->count(), 1u);
    const auto poll = http->at(0);
    EXPECT_EQ(poll.url, Constantes::SERVER());
    EXPECT_TRUE(poll.isPost());
    EXPECT_EQ(miembros(poll),
              (std::vector<std::string>{"idUsuario", "idAmigo", "accion", "version", "deviceID", "token"}));
    EXPECT_EQ(entero(poll, "idUsuario"), YO);
    EXPECT_EQ(entero(poll, "idAmigo"), AMIGO);
    EXPECT_EQ(poll.text("accion"), "mostrar_chat_nuevo");
    EXPECT_EQ(poll.text("token"), "sesion-1");

    responder(respuesta({}));
    EXPECT_FALSE(pantalla->hayCargando);
}

TEST_F(VentanaChatTest, ChatIsNotOpenedWhileAPopupIsUp) {
    abrirPantalla();
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    pantalla->mostrarChat(AMIGO);
    h.step();
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_EQ(lista(), nullptr);
    EXPECT_EQ(http->count(), 0u);
    EXPECT_EQ(java->count("quitarPublicidad"), 0u);
}

TEST_F(VentanaChatTest, TheChatCloseCodeOpensTheChatWithTheStoredPartner) {
    abrirPantalla();
    pantalla->idAmigoChat = AMIGO;
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    pantalla->cerrarAlerta(Alertas::CIERRE_CHAT);
    EXPECT_TRUE(hastaQue([&] { return pantalla->chatAbierto; }));
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(entero(http->at(0), "idAmigo"), AMIGO);
}

TEST_F(VentanaChatTest, PollsEveryFiveSecondsEachWithItsCounterReset) {
    abrirChatCon({});
    h.advance(4.9);
    EXPECT_EQ(http->count(), 1u);
    pantalla->reintentosChat = 9;
    h.advance(0.15);
    ASSERT_EQ(http->count(), 2u);
    EXPECT_EQ(http->at(1).text("accion"), "mostrar_chat_nuevo");
    EXPECT_EQ(pantalla->reintentosChat, 0);
    responder(respuesta({}));
    h.advance(5.0);
    EXPECT_EQ(http->count(), 3u);
    EXPECT_DOUBLE_EQ(http->at(2).t - http->at(1).t, Alertas::INTERVALO_CHAT);
    EXPECT_FALSE(pantalla->hayCargando);  // polls show no overlay
}

// Newest first in the reply, oldest on top in the list; the player's own lines right-aligned on their series.
TEST_F(VentanaChatTest, RepliesBecomeBubblesOldestOnTopEachOnce) {
    abrirChatCon({{"3", AMIGO, "¿y tú?"}, {"2", YO, "bien"}, {"1", AMIGO, "hola"}});
    auto b = burbujas();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(textoDe(b[0]), "hola");
    EXPECT_EQ(textoDe(b[1]), "bien");
    EXPECT_EQ(textoDe(b[2]), "¿y tú?");
    EXPECT_EQ(b[0]->imageName(), "chat_otro_1.png");
    EXPECT_EQ(b[1]->imageName(), "chat_mio_1.png");
    EXPECT_GT(b[0]->getPositionY(), b[2]->getPositionY());
    for (eng::Button* burbuja : b) {
        EXPECT_FALSE(burbuja->isPressedActionEnabled());
        EXPECT_EQ(burbuja->getPositionX(), 240);
    }
    auto* mia = static_cast<eng::Label*>(b[1]->getChildren().front());
    auto* suya = static_cast<eng::Label*>(b[0]->getChildren().front());
    EXPECT_EQ(mia->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(suya->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(mia->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(mia->getDimensions(), eng::Size(440, 180));
    EXPECT_EQ(mia->getFontFile(), "RobotoCondensed-Regular.ttf");
    EXPECT_EQ(mia->getFontSize(), 26);
    EXPECT_EQ(mia->getColor(), eng::Color3B::black());
    EXPECT_EQ(mia->getPosition(), eng::Vec2(240, 30));

    // The next poll lists them again with one more: only the new one is added, at the bottom.
    pasarIntervalo();
    responder(respuesta({{"4", YO, "genial"}, {"3", AMIGO, "¿y tú?"}, {"2", YO, "bien"}, {"1", AMIGO, "hola"}}));
    b = burbujas();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(textoDe(b[3]), "genial");

    // A reply of lines all shown adds nothing and still takes the overlay down.
    pasarIntervalo();
    pantalla->mostrarCargando();
    responder(respuesta({{"4", YO, "genial"}, {"1", AMIGO, "hola"}}));
    EXPECT_EQ(burbujas().size(), 4u);
    EXPECT_FALSE(pantalla->hayCargando);
}

// The lines of a match chat carry no writer, only whether the other player wrote them.
TEST_F(VentanaChatTest, MatchChatLinesAreAttributedByTheirOwnFlag) {
    abrirChat();
    responder(R"({"correcto":"true","listaComentariosMulti":[)"
              R"({"idChat":"m2","jugador":"Ana","texto":"mía","fecha":"hoy","esMensajeOtro":false},)"
              R"({"idChat":"m1","jugador":"Luis","texto":"suya","fecha":"hoy","esMensajeOtro":true}]})");
    const auto b = burbujas();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(textoDe(b[0]), "suya");
    EXPECT_EQ(b[0]->imageName(), "chat_otro_1.png");
    EXPECT_EQ(b[1]->imageName(), "chat_mio_1.png");
}

TEST_F(VentanaChatTest, ALineWithoutWriterCountsAsThePlayers) {
    abrirChat();
    responder(R"({"correcto":"true","listaComentarios":[{"idChat":"9","texto":"sin autor"}]})");
    ASSERT_EQ(burbujas().size(), 1u);
    EXPECT_EQ(burbujas()[0]->imageName(), "chat_mio_1.png");
}

// Bubble sizes go by bytes; the inner height grows from a floor of 800.
TEST_F(VentanaChatTest, BubblesAreSizedByTheBytesOfTheirText) {
    struct Caso {
        std::string texto;
        int burbuja;
    } casos[] = {
        {std::string(14, 'a'), 1},
        {std::string(15, 'a'), 2},
        {std::string(29, 'a'), 2},
        {std::string(30, 'a'), 3},
        {std::string(54, 'a'), 3},
        {std::string(55, 'a'), 4},
        {std::string(79, 'a'), 4},
        {std::string(80, 'a'), 5},
        {"", 1},
        {"ááááááá", 1},   // 14 bytes
        {"áááááááá", 2},  // 8 letters, 16 bytes
    };
    abrirChatCon({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        pantalla->ponerChatEnLista(true, c.texto, "id" + c.texto);
        pantalla->ponerChatEnLista(false, c.texto, "otro" + c.texto);
        const auto b = burbujas();
        EXPECT_EQ(b[b.size() - 2]->imageName(), "chat_mio_" + std::to_string(c.burbuja) + ".png");
        EXPECT_EQ(b.back()->imageName(), "chat_otro_" + std::to_string(c.burbuja) + ".png");
        EXPECT_EQ(b.back()->getName(), "otro" + c.texto);
    }
}

// altoChat grows from a floor of 800; the list itself is as tall as its bubbles and always shows the newest.
TEST_F(VentanaChatTest, TheChatHeightGrowsFrom800AndTheNewestBubbleIsInView) {
    abrirChatCon({});
    struct Paso {
        std::string texto;
        int altoChat;
        float interior;
    } pasos[] = {
        {"hola", 800, 650},
        {"adiós", 860, 650},
        {std::string(90, 'x'), 1040, 650},
    };
    auto enVista = [this](const eng::Node* burbuja) {
        const float abajo = burbuja->convertToWorldSpace({0, 0}).y;
        const float arriba = abajo + burbuja->getContentSize().height;
        return abajo >= 70 && arriba <= 720;
    };
    int i = 0;
    for (const Paso& p : pasos) {
        pantalla->ponerChatEnLista(i % 2 == 0, p.texto, std::to_string(i));
        ++i;
        EXPECT_EQ(pantalla->altoChat, p.altoChat);
        EXPECT_EQ(lista()->getInnerContainerSize(), eng::Size(480, p.interior));
        EXPECT_TRUE(enVista(burbujas().back()));
    }
    // Past the view's height the list scrolls to the bottom: the newest shows, the oldest has gone up.
    for (; i < 12; ++i) pantalla->ponerChatEnLista(true, "otra línea", std::to_string(i));
    EXPECT_EQ(lista()->getInnerContainerSize(), eng::Size(480, 60 * 11 + 180));
    EXPECT_EQ(lista()->getScrollOffset(), lista()->getMaxScrollOffset());
    EXPECT_TRUE(enVista(burbujas().back()));
    EXPECT_FALSE(enVista(burbujas().front()));
    EXPECT_EQ(pantalla->altoChat, 1040 + 60 * 9);
}

TEST_F(VentanaChatTest, SendingALineKeepsItPendingUntilTheServerTakesIt) {
    abrirChatCon({});
    escribir("  hola, ¿qué tal?  ");
    ASSERT_EQ(http->count(), 2u);
    const auto envio = http->at(1);
    EXPECT_EQ(miembros(envio), (std::vector<std::string>{"idUsuario", "texto", "esMio", "idAmigo", "accion",
                                                         "version", "deviceID", "token"}));
    EXPECT_EQ(entero(envio, "idUsuario"), YO);
    EXPECT_EQ(envio.text("texto"), "hola, ¿qué tal?");
    EXPECT_EQ(entero(envio, "esMio"), 1);
    EXPECT_EQ(entero(envio, "idAmigo"), AMIGO);
    EXPECT_EQ(envio.text("accion"), "guardar_chat_nuevo");
    EXPECT_EQ(pendiente(), envio.body);
    EXPECT_EQ(pantalla->editBoxChat->getText(), "");
    EXPECT_TRUE(burbujas().empty());  // shown once a reply lists it

    responder(respuesta({{"5", YO, "hola, ¿qué tal?"}}));
    ASSERT_EQ(burbujas().size(), 1u);
    EXPECT_EQ(burbujas()[0]->imageName(), "chat_mio_2.png");
    // Taken: a poll that fails now sends nothing again.
    EXPECT_EQ(pendiente(), "");
    pasarIntervalo();
    fallar();
    EXPECT_EQ(http->count(), 3u);
    EXPECT_EQ(http->pendingCount(), 0u);
}

// A line the server will not take yet (too many too soon): its notice shows at once, over the foot of the list,
// for four seconds; the line goes back into the box and is not sent again, not even by a failed poll.
TEST_F(VentanaChatTest, ALineSentTooSoonIsSaidAtOnceAndNotSentAgain) {
    abrirChatCon({});
    escribir("hola otra vez");
    ASSERT_EQ(http->count(), 2u);
    http->answer(http->firstPending()->index, R"({"correcto":"false","mensaje":"error_chat_rapido"})");
    ASSERT_TRUE(hastaQue([&] { return texto(T("error_chat_rapido")) != nullptr; }, 1));
    const int64_t mostrado = h.timeMicros();
    eng::Label* aviso = texto(T("error_chat_rapido"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_NE(T("error_chat_rapido"), "error_chat_rapido") << "a text of the string table";
    const eng::Vec2 donde = aviso->convertToWorldSpace({0, 0});
    EXPECT_GE(donde.y, 70) << "above the box";
    EXPECT_LE(donde.y + aviso->getContentSize().height, 140);
    EXPECT_EQ(pantalla->editBoxChat->getText(), "hola otra vez");
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(http->pendingCount(), 0u);
    captura("chat_linea_demasiado_pronto");

    h.advance(3.9);
    EXPECT_NE(texto(T("error_chat_rapido")), nullptr);
    while (texto(T("error_chat_rapido")) && h.timeMicros() - mostrado < 10'000'000) h.step();
    // Gone in the first frame four seconds on.
    EXPECT_GE(h.timeMicros() - mostrado, 4'000'000);
    EXPECT_LT(h.timeMicros() - mostrado, 4'000'000 + 16'667);

    // The next poll fails: the line is not pending, so nothing goes again.
    h.advance(1.5);
    ASSERT_EQ(deAccion("mostrar_chat_nuevo").size(), 2u);
    fallar();
    EXPECT_EQ(deAccion("guardar_chat_nuevo").size(), 1u);
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(VentanaChatTest, ABlankLineIsNotSentAndStaysInTheBox) {
    abrirChatCon({});
    escribir("    ");
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(pantalla->editBoxChat->getText(), "    ");
    EXPECT_EQ(pendiente(), "");
}

TEST_F(VentanaChatTest, OtherBoxesReturnKeyIsIgnored) {
    abrirChatCon({});
    eng::EditBox* otra = Utilidades::campoInput("", {240, 400}, {300, 60}, 20, 0);
    otra->setText("no es del chat");
    pantalla->editBoxReturn(otra);
    EXPECT_EQ(http->count(), 1u);
}

// Twenty-one failures in a row send the pending line again each time; the twenty-second drops it.
TEST_F(VentanaChatTest, AFailedLineIsSentAgainUpToItsLimitThenDropped) {
    abrirChatCon({});
    escribir("¿sigues ahí?");
    const std::string linea = pendiente();
    ASSERT_FALSE(linea.empty());
    for (int i = 1; i <= 21; ++i) {
        SCOPED_TRACE(i);
        i % 2 ? fallar() : responder(REHUSADA);
        ASSERT_EQ(http->count(), 2u + static_cast<size_t>(i));
        EXPECT_EQ(http->at(http->count() - 1).body, linea);
        EXPECT_EQ(pantalla->reintentosChat, i);
    }
    fallar();
    EXPECT_EQ(http->count(), 23u);
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(pantalla->reintentosChat, 0);
    EXPECT_EQ(texto(T("ERROR_CONEXION")), nullptr);  // failures are silent
    EXPECT_TRUE(burbujas().empty());
}

TEST_F(VentanaChatTest, AFailedPollLeavesALineOnItsWayAloneAndSendsNoSecondCopy) {
    abrirChatCon({});
    escribir("uno");
    const std::string linea = pendiente();
    pasarIntervalo();  // a poll queued behind the line
    fallar();          // the line: sent again, behind the poll
    EXPECT_EQ(pantalla->reintentosChat, 1);
    EXPECT_EQ(http->firstPending()->text("accion"), "mostrar_chat_nuevo");
    fallar();  // the poll, while the line is out again: nothing more
    EXPECT_EQ(pantalla->reintentosChat, 1);
    ASSERT_EQ(http->pendingCount(), 1u);
    EXPECT_EQ(http->firstPending()->body, linea);
    responder(respuesta({{"5", YO, "uno"}}));
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_EQ(deAccion("guardar_chat_nuevo").size(), 2u);  // the line and one resend
    EXPECT_EQ(burbujas().size(), 1u);
}

TEST_F(VentanaChatTest, AFailedPollWithNothingPendingSendsNothing) {
    abrirChatCon({});
    pasarIntervalo();
    fallar();
    EXPECT_EQ(http->count(), 2u);
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_EQ(pantalla->reintentosChat, 0);
}

// Both ways out: the poll stops, the list goes, and a reply still on its way touches nothing, not even the
// loading overlay of the screen beneath.
TEST_F(VentanaChatTest, BothWaysOfClosingTearTheChatDownAndLateRepliesTouchNothing) {
    for (bool flecha : {true, false}) {
        SCOPED_TRACE(flecha ? "back arrow" : "back key");
        abrirChatCon({{"1", AMIGO, "hola"}});
        eng::WeakRef<eng::ListView> vista = lista();
        pasarIntervalo();
        const size_t enVuelo = http->firstPending()->index;

        flecha ? h.tap(pantalla->btVolverChat) : h.pressBack();
        EXPECT_FALSE(pantalla->chatAbierto);
        EXPECT_FALSE(pantalla->recibiendoChat);
        EXPECT_EQ(pantalla->listaChat.get(), nullptr);
        EXPECT_FALSE(pantalla->isScheduled(Alertas::CLAVE_PEDIR_CHAT));
        esperarCierre();
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->cancelados, 1);
        EXPECT_TRUE(vista.expired());
        EXPECT_EQ(pantalla->editBoxChat, nullptr);
        EXPECT_EQ(pantalla->btMolestar, nullptr);

        pantalla->mostrarCargando();
        http->answer(enVuelo, respuesta({{"2", AMIGO, "¿sigues?"}}));
        aterrizar();
        EXPECT_TRUE(pantalla->hayCargando);
        EXPECT_EQ(texto("¿sigues?"), nullptr);
        h.advance(10);
        EXPECT_EQ(http->count(), enVuelo + 1);  // no more polls
        pantalla->ocultarCargando();
    }
}

TEST_F(VentanaChatTest, RepliesOfAnEarlierChatDoNotReachTheOneOpenNow) {
    abrirChatCon({});
    pasarIntervalo();
    const size_t antigua = http->firstPending()->index;
    h.tap(pantalla->btVolverChat);
    esperarCierre();
    pantalla->mostrarChat(AMIGO + 1);
    h.step();

    http->answer(antigua, respuesta({{"1", AMIGO, "del chat anterior"}}));
    aterrizar();
    EXPECT_TRUE(burbujas().empty());
    EXPECT_TRUE(pantalla->hayCargando);  // the new chat's own overlay waits for its own reply
    responder(respuesta({{"7", AMIGO + 1, "nuevo"}}));
    ASSERT_EQ(burbujas().size(), 1u);
    EXPECT_FALSE(pantalla->hayCargando);
}

TEST_F(VentanaChatTest, TheListGoesWithTheScreenAndLateRepliesFindNothing) {
    abrirChatCon({});
    eng::WeakRef<eng::ListView> vista = lista();
    eng::WeakRef<Alertas> capa = pantalla;
    pasarIntervalo();
    abrirEscena(eng::Scene::create());
    ASSERT_TRUE(capa.expired());
    EXPECT_TRUE(vista.expired());
    responder(respuesta({{"1", AMIGO, "tarde"}}));
    h.advance(6.0);
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(VentanaChatTest, TheReportButtonReportsThePartnerAndLeavesTheChatOpen) {
    abrirChatCon({});
    h.tap(pantalla->btMolestar);
    EXPECT_TRUE(pantalla->hayPopupMeMolesta);
    ASSERT_NE(texto(T("me_molesta")), nullptr);
    EXPECT_FALSE(pantalla->editBoxChat->isVisible());

    h.tap(imagen("bt_verde.png"));
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    const auto denuncia = deAccion("me_molesta");
    ASSERT_EQ(denuncia.size(), 1u);
    EXPECT_EQ(entero(denuncia[0], "idUsuario"), YO);
    EXPECT_EQ(entero(denuncia[0], "idJugador2"), AMIGO);
    // Members in their order, then the envelope.
    const std::vector<std::string> nombres = miembros(denuncia[0]);
    ASSERT_GE(nombres.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(nombres.begin(), nombres.begin() + 3),
              (std::vector<std::string>{"idUsuario", "idJugador2", "accion"}));
    EXPECT_TRUE(denuncia[0].json().HasMember("version"));
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_TRUE(pantalla->editBoxChat->isVisible());
    EXPECT_TRUE(pantalla->isScheduled(Alertas::CLAVE_PEDIR_CHAT));

    // The chat goes on as before; nobody reads the report's reply but for a renewed token.
    responder(R"({"correcto":"false","mensaje":"nada","newToken":"sesion-2"})");
    EXPECT_EQ(texto(T("nada")), nullptr);
    EXPECT_EQ(capas(220).size(), 1u);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "sesion-2");
    escribir("perdona");
    ASSERT_EQ(deAccion("guardar_chat_nuevo").size(), 1u);
    EXPECT_EQ(deAccion("guardar_chat_nuevo")[0].text("token"), "sesion-2");
}

TEST_F(VentanaChatTest, TheReportPopupOpensOverTheChatAndHoldsItsButtons) {
    abrirChatCon({});
    eng::EditBox* caja = pantalla->editBoxChat;
    h.tap(pantalla->btMolestar);
    ASSERT_TRUE(pantalla->hayPopupMeMolesta);
    EXPECT_FALSE(caja->isVisible());
    ASSERT_EQ(capas(255).size(), 1u);
    eng::LayerColor* capa = capas(255)[0];
    EXPECT_EQ(capa->getLocalZOrder(), Alertas::Z_POPUP);
    EXPECT_GT(pantalla->getChildren().indexOf(capa), pantalla->getChildren().indexOf(pantalla->fondoAlerta));
    EXPECT_EQ(pos(texto(T("atencion"))), eng::Vec2(240, 750));
    EXPECT_EQ(pos(texto(T("me_molesta"))), eng::Vec2(240, 520));
    EXPECT_EQ(pos(imagen("alerta_nuevo_enemigo.png")), eng::Vec2(240, 400));
    EXPECT_EQ(pos(h.findAllByText(T("aceptar")).back()), eng::Vec2(130, 210));

    // The chat's buttons and a second report are held off while it is up.
    h.tap(pantalla->btVolverChat);
    pantalla->mostrarAlertaMeMolesta();
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_EQ(capas(255).size(), 1u);

    h.tap(h.findAllByImage("bt_rojo.png").back());  // cancel: nothing sent
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_TRUE(capas(255).empty());
    EXPECT_TRUE(caja->isVisible());
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_TRUE(deAccion("me_molesta").empty());
}

TEST_F(VentanaChatTest, TheBackKeyClosesOnlyTheReportPopup) {
    abrirChatCon({});
    h.tap(pantalla->btMolestar);
    h.pressBack();
    ASSERT_TRUE(hastaQue([&] { return !pantalla->hayPopupMeMolesta && capas(255).empty(); }));
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_TRUE(capas(255).empty());
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->editBoxChat->isVisible());
    EXPECT_EQ(pantalla->cancelados, 0);
    EXPECT_TRUE(deAccion("me_molesta").empty());
    h.pressBack();  // now the chat
    esperarCierre();
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelados, 1);
}

TEST_F(VentanaChatTest, AHiddenReportButtonDoesNothing) {
    abrirChatCon({});
    pantalla->btMolestar->setVisible(false);
    h.tap(pantalla->btMolestar);
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
}

}  // namespace
