// The platform bridge: the wire texts, first-registration matching, delivery as an action on the registering
// node in a later frame, registrations that outlive their reply, groups, destroyed targets and bad replies.
#include <gtest/gtest.h>

#include <thread>

#include "core/PuentePlataforma.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedJava.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// One run of a callback made by anotar: which registration ran, the node it was given and the
// value. The node pointer is only compared, since the node may be gone by the time the record is
// read.
struct Llamada {
    std::string quien;
    eng::Node* nodo;
    Value valor;
};

// Fixture with a running scene, a scripted Java layer and a list of callback runs. Registrations
// are bound to nodes of the scene, because a reply is delivered as an action and so needs a node
// whose actions are updated each frame.
struct PuenteTest : ::testing::Test {
    test::Harness h;
    eng::Scene* escena = eng::Scene::create();
    std::shared_ptr<test::ScriptedJava> java = test::ScriptedJava::install();
    std::vector<Llamada> llamadas;

    void SetUp() override { h.director().runWithScene(escena); }

    // The scene holds the node, so the returned pointer is good until the node is removed from its
    // parent and the frame's pool is emptied.
    eng::Node* nuevoNodo() {
        auto* nodo = eng::Node::create();
        escena->addChild(nodo);
        return nodo;
    }
    // The name is captured by value, so several registrations for the same reply can be told apart
    // in llamadas. The fixture is captured by pointer, so the callback must not run after the
    // fixture ends.
    PuentePlataforma::Selector anotar(const std::string& quien) {
        return [this, quien](eng::Node* nodo, const Value& valor) { llamadas.push_back({quien, nodo, valor}); };
    }
    // A reply travels: the native entry queues it, a frame matches it, the next runs the action.
    void responder(const std::string& nombre, const Value& valor = Value()) {
        java->send(nombre, valor);
        // Two frames are the least a delivery needs; with one, the action would still be waiting
        // on the node.
        h.step(2);
    }
};

// Keeps the texts exactly as the bridge hands them over.
struct CapaQueGuarda : platform::JavaLayer {
    std::vector<std::string> textos;
    void recibir(const std::string& texto) override { textos.push_back(texto); }
};

TEST_F(PuenteTest, MessagesGoOutAtOnceAsOneJsonTextWithNameAndParameters) {
    auto capa = std::make_shared<CapaQueGuarda>();
    // Takes the place of the scripted layer that the fixture installed, since here the exact text
    // matters and not its parsed form.
    PuentePlataforma::setCapaJava(capa);
    PuentePlataforma::enviarMensaje("getUID", Value());
    PuentePlataforma::enviarMensaje("trackGoogleAnalytics", ValueMap{{"myId", "PARTIDA TURNOS"}});
    PuentePlataforma::enviarMensaje("notificacionLocal", ValueMap{{"tiempo", 3600}});
    // The quote inside the id has to be escaped, or it would end the JSON string early.
    PuentePlataforma::enviarMensaje("quitarNotificacionesPartida", ValueMap{{"idPartida", "a\"b"}});
    // No frame has been stepped, so four texts here mean that sending does not wait for the main
    // loop, unlike the way back.
    ASSERT_EQ(capa->textos.size(), 4u);
    // A null parameter is written out as an explicit null; the key is not left off.
    EXPECT_EQ(capa->textos[0], R"({"calling_method_name":"getUID","calling_method_params":null})");
    EXPECT_EQ(
        capa->textos[1],
        R"({"calling_method_name":"trackGoogleAnalytics","calling_method_params":{"myId":"PARTIDA TURNOS"}})");
    EXPECT_EQ(capa->textos[2],
              R"({"calling_method_name":"notificacionLocal","calling_method_params":{"tiempo":3600}})");
    EXPECT_EQ(
        capa->textos[3],
        R"({"calling_method_name":"quitarNotificacionesPartida","calling_method_params":{"idPartida":"a\"b"}})");
}

TEST_F(PuenteTest, AReplyRunsAsAnActionOnItsNodeInALaterFrameNeverInsideTheEntry) {
    eng::Node* nodo = nuevoNodo();
    PuentePlataforma::registrarSelector("PantallaSplashSelectors", "getUID", anotar("splash"), nodo);
    PuentePlataforma::entradaNativa(R"({"calling_method_name":"getUID","calling_method_params":{"UID":"u1"}})");
    // The entry may be called from any thread, so it must only queue the text; running the
    // callback here would run it on the caller's thread.
    EXPECT_TRUE(llamadas.empty());
    h.step();
    EXPECT_TRUE(llamadas.empty());  // matched: the action waits for the node's next action update
    EXPECT_EQ(nodo->getNumberOfRunningActions(), 1u);
    h.step();
    ASSERT_EQ(llamadas.size(), 1u);
    EXPECT_EQ(llamadas[0].nodo, nodo);
    EXPECT_EQ(llamadas[0].valor, Value(ValueMap{{"UID", "u1"}}));
}

TEST_F(PuenteTest, TheReplyValueKeepsItsJsonShape) {
    eng::Node* nodo = nuevoNodo();
    PuentePlataforma::registrarSelector("g", "r", anotar("n"), nodo);
    // Sent as raw text, so that the parser is checked against a fixed wire form and not against
    // what the scripted layer would write.
    java->sendText(
        R"({"calling_method_name":"r","calling_method_params":{"t":"x","i":7,"d":1.5,"b":true,"v":[1,"a"],"m":{"k":null}}})");
    h.step(2);
    ASSERT_EQ(llamadas.size(), 1u);
    // The expected value is built by hand with an integer, a double, a boolean, a mixed list and a
    // nested map. The key k must survive with a null value instead of disappearing from the map.
    const Value esperado(ValueMap{{"t", "x"},
                                  {"i", 7},
                                  {"d", 1.5},
                                  {"b", true},
                                  {"v", ValueVector{Value(1), Value("a")}},
                                  {"m", ValueMap{{"k", Value()}}}});
    EXPECT_EQ(llamadas[0].valor, esperado);
}

TEST_F(PuenteTest, RepliesFromAnotherThreadAreDeliveredOnTheMainThread) {
    eng::Node* nodo = nuevoNodo();
    // A default id stands for no thread, so the comparison at the end also fails if the callback
    // never ran.
    std::thread::id hiloDelCallback;
    PuentePlataforma::registrarSelector(
        "g", "recibirNotificacion",
        [&](eng::Node*, const Value&) { hiloDelCallback = std::this_thread::get_id(); }, nodo);
    std::thread java([] { PuentePlataforma::entradaNativa(R"({"calling_method_name":"recibirNotificacion"})"); });
    // Joined before the frames are stepped, so the text is certainly queued when the first of them
    // looks for it.
    java.join();
    h.step(2);
    EXPECT_EQ(hiloDelCallback, std::this_thread::get_id());
}

TEST_F(PuenteTest, TheFirstRegistrationOfTheNameGetsTheReplyAndStaysRegistered) {
    eng::Node* entrada = nuevoNodo();
    eng::Node* popup = nuevoNodo();
    // Two groups wait for the same name. The order of registration decides, so entrada comes
    // before popup.
    PuentePlataforma::registrarSelector("PantallaEntradaSelectors", "loginFBCompleto", anotar("entrada"), entrada);
    PuentePlataforma::registrarSelector("AlertasFBSelectors", "loginFBCompleto", anotar("popup"), popup);
    PuentePlataforma::registrarSelector("AlertasFBSelectors", "loginFBError", anotar("popup error"), popup);

    responder("loginFBCompleto", ValueMap{{"idFB", "f1"}});
    // Sent a second time to show that a delivery does not use up the registration: entrada gets f2
    // as well, and popup still gets nothing.
    responder("loginFBCompleto", ValueMap{{"idFB", "f2"}});
    ASSERT_EQ(llamadas.size(), 2u);
    EXPECT_EQ(llamadas[0].quien, "entrada");
    EXPECT_EQ(llamadas[1].quien, "entrada");
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("PantallaEntradaSelectors", "loginFBCompleto"));

    // With the older registration gone, popup becomes the first for this name and gets f3 without
    // registering again.
    PuentePlataforma::quitarSelectoresGrupo("PantallaEntradaSelectors");
    responder("loginFBCompleto", ValueMap{{"idFB", "f3"}});
    ASSERT_EQ(llamadas.size(), 3u);
    EXPECT_EQ(llamadas[2].quien, "popup");
    EXPECT_EQ(llamadas[2].nodo, popup);
}

TEST_F(PuenteTest, RemovingAGroupRemovesAllItsRegistrationsAndNoOther) {
    eng::Node* nodo = nuevoNodo();
    PuentePlataforma::registrarSelector("PubliSelectors", "resetearPubliCompleta", anotar("a"), nodo);
    PuentePlataforma::registrarSelector("PubliSelectors", "publicidadNoCargada", anotar("b"), nodo);
    // Group and name are the same text here, which must not confuse removal by group with lookup
    // by name.
    PuentePlataforma::registrarSelector("RefrescarSelector", "RefrescarSelector", anotar("c"), nodo);
    PuentePlataforma::quitarSelectoresGrupo("PubliSelectors");
    // Removing a group that was never registered does nothing, so callers may clear a group
    // without asking whether it exists.
    PuentePlataforma::quitarSelectoresGrupo("NoExiste");
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 1u);
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));

    responder("publicidadNoCargada");  // after its group went: dropped without effect
    EXPECT_TRUE(llamadas.empty());
    // The reply found no registration, so no action was put on the node either; an action that
    // later did nothing would be counted here.
    EXPECT_EQ(nodo->getNumberOfRunningActions(), 0u);
}

TEST_F(PuenteTest, AHandlerThatDropsItsGroupGetsOnlyTheFirstOfTwoRepliesAlreadyOnTheirWay) {
    eng::Node* nodo = nuevoNodo();
    auto handler = [this](eng::Node* n, const Value& v) {
        // Drops both registrations, its own included, while it is running. The captured fixture is
        // still used on the next line, so the bridge has to keep a callback alive until it
        // returns, even when its registration is already gone.
        PuentePlataforma::quitarSelectoresGrupo("VideoSelectors");
        llamadas.push_back({"video", n, v});
    };
    PuentePlataforma::registrarSelector("VideoSelectors", "videoCerrado", handler, nodo);
    PuentePlataforma::registrarSelector("VideoSelectors", "errorVerVideoPubliCompleto", handler, nodo);
    java->send("videoCerrado", ValueMap{{"terminado", true}});
    java->send("errorVerVideoPubliCompleto");
    h.step();  // both matched, two actions queued on the node
    EXPECT_EQ(nodo->getNumberOfRunningActions(), 2u);
    h.step();
    // Both actions were due in the same frame. The first removed the group, and the second found
    // its registration missing and was dropped, so the surviving value is the one from
    // videoCerrado.
    ASSERT_EQ(llamadas.size(), 1u);
    EXPECT_EQ(llamadas[0].valor, Value(ValueMap{{"terminado", true}}));
}

TEST_F(PuenteTest, ADeliveryWhoseRegistrationWentBeforeItRunsIsDropped) {
    eng::Node* nodo = nuevoNodo();
    PuentePlataforma::registrarSelector("AmigosSelectors", "getAmigosFB", anotar("amigos"), nodo);
    java->send("getAmigosFB", ValueMap{{"amigos", ValueVector{}}});
    // One frame only: the reply is matched and its action is waiting, but the callback has not
    // run.
    h.step();
    PuentePlataforma::quitarSelectoresGrupo("AmigosSelectors");
    // Registered again under the same names: the delivery belonged to the old registration.
    PuentePlataforma::registrarSelector("AmigosSelectors", "getAmigosFB", anotar("otra"), nodo);
    h.step(3);
    // Neither callback ran. A waiting delivery is tied to the very registration it was matched
    // with, so equal group and name texts are not enough to revive it for the new one.
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(PuenteTest, ANullValueStillReachesItsCallback) {
    eng::Node* nodo = nuevoNodo();
    PuentePlataforma::registrarSelector("PantallaBaseSelectors", "recibirNotificacion", anotar("base"), nodo);
    // Parameters sent as null; the text below leaves the key out altogether. Both must arrive as a
    // null value, because some replies carry their meaning in the name alone.
    responder("recibirNotificacion", Value());
    java->sendText(R"({"calling_method_name":"recibirNotificacion"})");  // no parameters at all
    h.step(2);
    ASSERT_EQ(llamadas.size(), 2u);
    EXPECT_TRUE(llamadas[0].valor.isNull());
    EXPECT_TRUE(llamadas[1].valor.isNull());
}

TEST_F(PuenteTest, ARegistrationOfADestroyedNodeIsGoneAndCannotTakeAReplyMeantForALiveScreen) {
    eng::Node* viejo = nuevoNodo();
    PuentePlataforma::registrarSelector("PantallaSplashSelectors", "getUID", anotar("splash"), viejo);
    // A weak reference shows whether the node was destroyed without keeping it alive, as a strong
    // one would.
    eng::WeakRef<eng::Node> debil(viejo);
    viejo->removeFromParent();
    h.step();  // the frame's pool held the last reference
    ASSERT_TRUE(debil.expired());
    eng::Node* nuevo = nuevoNodo();
    PuentePlataforma::registrarSelector("OtraPantalla", "getUID", anotar("nueva"), nuevo);
    // One, not two: the registration of the destroyed node no longer counts. Were it still there,
    // it would be the oldest for getUID and would take the reply away from the new node.
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 1u);
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("PantallaSplashSelectors", "getUID"));

    responder("getUID", ValueMap{{"UID", "u"}});
    ASSERT_EQ(llamadas.size(), 1u);
    EXPECT_EQ(llamadas[0].quien, "nueva");
}

TEST_F(PuenteTest, AReplyForANodeDestroyedAfterItWasMatchedNeverRuns) {
    eng::Node* nodo = nuevoNodo();
    eng::WeakRef<eng::Node> debil(nodo);
    PuentePlataforma::registrarSelector("g", "r", anotar("n"), nodo);
    java->send("r");
    // The frame count matters: the reply must be past matching but not yet run when the node goes.
    h.step();                  // matched, the action is waiting on the node
    nodo->removeFromParent();  // with clean-up: its actions stop
    h.step(3);
    // The waiting action must not hold the node either, or a screen would live on because of a
    // reply that nobody will see.
    EXPECT_TRUE(debil.expired());
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(PuenteTest, ReplacingTheSceneDropsTheOldScreensRegistrations) {
    // The registration belongs to a child of the scene and not to the scene itself, so the
    // replacement has to take down the whole tree for it to go.
    auto* splash = eng::Layer::create();
    escena->addChild(splash);
    PuentePlataforma::registrarSelector("PantallaSplashSelectors", "getUID", anotar("splash"), splash);
    h.director().replaceScene(eng::Scene::create());
    // A frame passes before the late reply is sent, so the old scene is gone by then and the reply
    // has nobody to reach.
    h.step();
    responder("getUID", ValueMap{{"UID", "tarde"}});
    EXPECT_TRUE(llamadas.empty());
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);
}

TEST_F(PuenteTest, MalformedRepliesAndRepliesWithoutRegistrationAreDroppedAndTheirTextIsNotLogged) {
    eng::Node* nodo = nuevoNodo();
    // Registered under the name that several of the texts carry, so a text accepted by mistake
    // would show up as a call.
    PuentePlataforma::registrarSelector("g", "getUID", anotar("n"), nodo);
    eng::LogSink::instance().capture(true, true);
    // Each text breaks a different rule: empty, not JSON, the last brace missing, an array as
    // root, no name, a number as name, an empty name and a bare string as root. A reply needs an
    // object at its root and a non-empty text as its name.
    const char* textos[] = {
        "",
        "SECRETO",
        R"({"calling_method_name":"getUID","calling_method_params":{"token":"SECRETO"})",
        R"(["getUID","SECRETO"])",
        R"({"calling_method_params":"SECRETO"})",
        R"({"calling_method_name":7,"calling_method_params":"SECRETO"})",
        R"({"calling_method_name":"","calling_method_params":"SECRETO"})",
        R"("getUID")",
    };
    for (const char* texto : textos) java->sendText(texto);
    // Well formed, but nobody is registered for it. The name may go to the log, as it helps to
    // find the missing registration; the parameters may not, since replies can carry tokens.
    java->send("nadieLaEspera", ValueMap{{"token", "SECRETO"}});
    h.step(3);
    EXPECT_TRUE(llamadas.empty());
    EXPECT_TRUE(eng::LogSink::instance().contains("mal formada"));
    EXPECT_TRUE(eng::LogSink::instance().contains("nadieLaEspera"));
    EXPECT_FALSE(eng::LogSink::instance().contains("SECRETO"));
    // The sink is one shared instance, so capturing has to be switched off again for the tests
    // that follow.
    eng::LogSink::instance().capture(false);
}

// A node that receives its replies in a member function, as a screen would, and not through a
// lambda that carries its own state.
struct Pantalla : eng::Node {
    std::vector<Value> recibidos;
    void recibir(eng::Node* nodo, const Value& valor) {
        // The node passed in and the object the member function is called on must be the same; the
        // bridge has to turn the base pointer back into the registered type.
        EXPECT_EQ(nodo, this);
        recibidos.push_back(valor);
    }
};

TEST_F(PuenteTest, AMemberFunctionOfTheNodeCanBeTheCallback) {
    auto* pantalla = new Pantalla();
    // Gives the reference from new to the pool, so that after addChild the scene is what keeps the
    // node alive.
    pantalla->autorelease();
    escena->addChild(pantalla);
    PuentePlataforma::registrarSelector("PantallaBaseSelectors", "recibirNotificacion", &Pantalla::recibir,
                                        pantalla);
    responder("recibirNotificacion", ValueMap{{"ID_PARTIDA", "17"}});
    ASSERT_EQ(pantalla->recibidos.size(), 1u);
    EXPECT_EQ(pantalla->recibidos[0]["ID_PARTIDA"].asString(), "17");
}

TEST_F(PuenteTest, WithoutAJavaLayerOrATargetNothingBreaks) {
    PuentePlataforma::setCapaJava(nullptr);
    // With no layer set, the message is dropped without a crash.
    PuentePlataforma::enviarMensaje("getUID");
    // A registration needs both a target and a callback. With either one null nothing is stored,
    // so the count stays at zero and no later reply can run into a half-filled entry.
    PuentePlataforma::registrarSelector("g", "r", anotar("n"), nullptr);
    PuentePlataforma::registrarSelector("g", "r", nullptr, nuevoNodo());
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);
}

TEST_F(PuenteTest, TheResetHookClearsRegistrationsAndTheJavaLayer) {
    PuentePlataforma::registrarSelector("RefrescarSelector", "RefrescarSelector", anotar("n"), nuevoNodo());
    // Registrations and layer are reached through static calls and belong to no object of the
    // test, so without this hook they would carry over into the next one.
    eng::runResetHooks();
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);
    EXPECT_EQ(PuentePlataforma::getCapaJava(), nullptr);
}

}  // namespace
