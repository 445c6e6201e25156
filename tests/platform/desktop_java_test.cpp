// The desktop's Java layer: every message a screen waits on is answered in a later frame, never inside the
// send; the device id stays in the writable folder across runs; Facebook fails unless a test account is set.
#include <gtest/gtest.h>

#include "core/PuentePlataforma.h"
#include "engine/base/Log.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"
#include "platform/DesktopJava.h"
#include "platform/Wire.h"
#include "tests/support/DescriptoresAgotados.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Plays the native side for a bare desktop Java layer: SetUp connects a callback that keeps the
// raw reply texts, and enviar sends one message, runs the main thread queue by hand and decodes
// what came back. No director runs here, so a reply arrives only when that queue is run.
struct DesktopJavaTest : ::testing::Test {
    // The locale is fixed so that the country is ES whatever the machine's environment says; the
    // second setting, left empty, is the test Facebook account.
    platform::DesktopJava java{platform::DesktopSettings{"es_ES.UTF-8", std::nullopt, {}}};
    std::vector<std::string> respuestas;

    void SetUp() override {
        // Connecting comes before any send, since a layer without this entry drops its replies.
        java.connect([this](const std::string& texto) { respuestas.push_back(texto); });
    }
    // Sends one message and returns the replies it brought, checking that none came inside the send.
    std::vector<platform::wire::Message> enviar(const std::string& nombre, const Value& valor = Value()) {
        // Emptied for each message, so the checks on the returned list count only the replies to
        // this one.
        respuestas.clear();
        java.recibir(platform::wire::encode(nombre, valor));
        EXPECT_TRUE(respuestas.empty()) << nombre << " was answered inside the send";
        // The replies wait as tasks on the main thread queue; without this call the list would
        // stay empty and every test that expects an answer would fail.
        eng::MainThreadQueue::instance().runPending();
        std::vector<platform::wire::Message> out;
        for (const auto& texto : respuestas) {
            auto mensaje = platform::wire::decode(texto);
            EXPECT_TRUE(mensaje) << texto;
            // A reply that does not decode fails the check above and is left out, so the optional
            // is never read while empty.
            if (mensaje) out.push_back(std::move(*mensaje));
        }
        return out;
    }
};

TEST_F(DesktopJavaTest, EveryMessageAScreenWaitsOnGetsAnAnswerThatLeavesNoScreenStuck) {
    // One row: the message and its value, then the name and the exact params of its single reply.
    // A null esperado means that the reply must carry no params.
    struct Caso {
        const char* mensaje;
        Value valor;
        const char* respuesta;
        Value esperado;
    };
    const Caso casos[] = {
        {"mirarNotificacion", Value(), "recibirNotificacion", Value()},
        {"loginFB", Value(), "loginFBError", Value()},
        {"amigosFB", Value(), "getAmigosFB", ValueMap{{"amigos", ValueVector{}}}},
        {"compartirFBcaptura", ValueMap{{"texto", "t"}}, "compartidoCorrecto", ValueMap{{"resul", 0}}},
        {"mostrarPublicidadCompleta", ValueMap{{"ordenPublicidad", "1"}}, "publicidadNoCargada", Value()},
        {"mostrarVideo", Value(), "errorVerVideoPubliCompleto", Value()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const auto replies = enviar(c.mensaje, c.valor);
        // Exactly one reply: none would leave the screen waiting, and this stops the test before
        // replies[0] reads past the end of an empty list.
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].name, c.respuesta);
        EXPECT_EQ(replies[0].params, c.esperado);
    }
}

TEST_F(DesktopJavaTest, MessagesThatWaitForNothingAreNotAnsweredAndAreLogged) {
    // The sink is one shared instance, so the capture started here is ended in the last line of
    // the test.
    eng::LogSink::instance().capture(true, true);
    const std::pair<const char*, Value> casos[] = {
        {"ponerPublicidad", Value()},
        {"bajarPublicidad", Value()},
        {"quitarPublicidad", Value()},
        {"ponerVisibleBanner", Value()},
        {"cargarPublicidadCompleta", ValueMap{{"ordenPublicidad", "2"}}},
        {"quitarNotificaciones", Value()},
        {"quitarNotificacionesPartida", ValueMap{{"idPartida", "9"}}},
        {"askNotificationPermission", Value()},
        {"notificacionLocal", ValueMap{{"tiempo", 60}}},
        {"registrarGCM", ValueMap{{"idUsuario", "5"}}},
        {"desregistrarGCM", ValueMap{{"idUsuario", 5}}},
        {"seleccionarTono", Value()},
        {"trackGoogleAnalytics", ValueMap{{"myId", "PantallaPrincipal"}}},
        {"grabarPrefsNotis", ValueMap{{"notis", "1"}}},
        {"grabarPrefsCampana", ValueMap{{"campana", "0"}}},
        {"noExiste", Value()},
    };
    for (const auto& [mensaje, valor] : casos) {
        EXPECT_TRUE(enviar(mensaje, valor).empty()) << mensaje;
        // The analytics message is logged by its event and not by its own name, so it is left out
        // here and checked after the loop by its text.
        if (std::string(mensaje) != "trackGoogleAnalytics") {
            EXPECT_TRUE(eng::LogSink::instance().contains(mensaje)) << mensaje;
        }
    }
    EXPECT_TRUE(eng::LogSink::instance().contains("analytics event PantallaPrincipal"));
    EXPECT_TRUE(eng::LogSink::instance().contains("notis = 1"));
    EXPECT_TRUE(eng::LogSink::instance().contains("campana = 0"));
    // Handed over raw, because enviar would encode the text into a well formed message.
    java.recibir("no es JSON");
    EXPECT_TRUE(eng::LogSink::instance().contains("malformed message"));
    eng::LogSink::instance().capture(false);
}

TEST_F(DesktopJavaTest, TheDeviceIdIsMadeOnceAndKeptInTheWritableFolderAcrossRuns) {
    // The first request in a fresh folder makes the id and writes its file; the steps below depend
    // on this one having run.
    const auto primera = enviar("getUID");
    ASSERT_EQ(primera.size(), 1u);
    EXPECT_EQ(primera[0].name, "getUID");
    const std::string id = primera[0].params["UID"].asString();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(primera[0].params["locale"].asString(), "ES");

    const auto guardado = eng::FileUtils::readFile(test::writableFolder() + platform::kDeviceIdFile);
    ASSERT_TRUE(guardado);
    // The file holds the 32 characters and a line end, while the reply carries the id without the
    // line end.
    EXPECT_EQ(*guardado, id + "\n");

    // A later run reads it back from the same folder.
    EXPECT_EQ(platform::deviceId(), id);
    EXPECT_EQ(enviar("getUID")[0].params["UID"].asString(), id);

    // Another folder (another user) gets another id.
    const std::string otraCarpeta = test::writableFolder() + "otro/";
    // The folder is looked up at each call and the id is not held in memory: the same process gets
    // a new id as soon as the writable path changes.
    eng::FileUtils::setWritablePath(otraCarpeta);
    EXPECT_NE(platform::deviceId(), id);
}

TEST_F(DesktopJavaTest, ADamagedDeviceIdFileIsReplacedByANewId) {
    const std::string fichero = test::writableFolder() + platform::kDeviceIdFile;
    // Empty, a lone line end, text with spaces and punctuation, and six characters instead of 32.
    // Each turn writes over the good id that the turn before left in the file.
    for (const char* contenido : {"", "\n", "no es un id; rm -rf", "ABCDEF"}) {
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(fichero, contenido));
        const std::string id = platform::deviceId();
        EXPECT_EQ(id.size(), 32u) << contenido;
        // The new id must also be stored, not just returned. value_or turns a missing file into an
        // empty text, which fails the comparison instead of reading an empty optional.
        EXPECT_EQ(eng::FileUtils::readFile(fichero).value_or(""), id + "\n");
    }
}

// A stored id that cannot be read now (no descriptor left) is kept for the next run: this run gets another.
TEST_F(DesktopJavaTest, AStoredDeviceIdThatCannotBeReadIsNeverWrittenOver) {
    const std::string id = platform::deviceId();
    // Declared outside the block because it is compared after the descriptors are back.
    std::string otro;
    {
        // The shortage lasts as long as this object lives. The block ends before the checks
        // because readFile needs a descriptor of its own.
        test::DescriptoresAgotados agotados;
        otro = platform::deviceId();
    }
    EXPECT_EQ(otro.size(), 32u);
    EXPECT_NE(otro, id);
    // The stored id is untouched, so the next call, able to read again, returns the first id and
    // not the temporary one.
    EXPECT_EQ(eng::FileUtils::readFile(test::writableFolder() + platform::kDeviceIdFile).value_or(""), id + "\n");
    EXPECT_EQ(platform::deviceId(), id);
}

// The country is what follows the underscore, up to a dot or an at sign, and counts only as
// exactly two letters: "pt_br@euro" gives "br", returned as "BR", while "es_ESP" (three letters)
// and "es_E1" (a digit) give an empty text.
TEST(DesktopCountry, TheCountryOfTheLocale) {
    const std::pair<const char*, const char*> casos[] = {
        {"es_ES.UTF-8", "ES"},
        {"es_MX", "MX"},
        {"pt_br@euro", "BR"},
        {"ca_ES.UTF-8@valencia", "ES"},
        {"en_US.utf8", "US"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"es", ""},
        {"es_", ""},
        {"es_ESP", ""},
        {"es_E1", ""},
        {"C.UTF-8", ""},
    };
    for (const auto& [locale, pais] : casos) EXPECT_EQ(platform::countryOfLocale(locale), pais) << locale;
}

TEST_F(DesktopJavaTest, WithoutALocaleSettingTheEnvironmentDecides) {
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // Default settings carry no locale, so LC_ALL is used in place of the es_ES given by the
    // fixture.
    java.setSettings({});
    EXPECT_EQ(enviar("getUID")[0].params["locale"].asString(), "FR");
    ::setenv("LC_ALL", "C", 1);
    // The settings were not set again after LC_ALL changed, so the environment is read at each
    // request; the "C" locale names no country.
    EXPECT_EQ(enviar("getUID")[0].params["locale"].asString(), "");
}

TEST_F(DesktopJavaTest, ATestFacebookAccountSignsInWithItsTokenWhichIsNeverLogged) {
    java.setSettings(
        {"es_ES", platform::FacebookIdentity{"10001", "Ana Prueba", "ana@example.com", "TOKEN-SECRETO"}, {}});
    eng::LogSink::instance().capture(true, true);
    const auto replies = enviar("loginFB");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].name, "loginFBCompleto");
    // The whole map is compared, so a missing or an extra field fails as well as a wrong value.
    // The token has to be in the reply, and only the log must lack it.
    EXPECT_EQ(replies[0].params, Value(ValueMap{{"idFB", "10001"},
                                                {"nombre", "Ana Prueba"},
                                                {"email", "ana@example.com"},
                                                {"accessToken", "TOKEN-SECRETO"}}));
    EXPECT_FALSE(eng::LogSink::instance().contains("TOKEN-SECRETO"));
    eng::LogSink::instance().capture(false);
}

TEST(DesktopJavaSinEntrada, RepliesWithoutANativeEntryAreDroppedQuietly) {
    platform::DesktopJava java;
    java.recibir(platform::wire::encode("mirarNotificacion", Value()));
    // The reply is not even queued: a task left here would run later with no entry to call.
    EXPECT_EQ(eng::MainThreadQueue::instance().pendingCount(), 0u);
}

// Behind the bridge, as the desktop runner installs it: the splash's two questions come back to their screen.
TEST(DesktopJavaBehindTheBridge, TheSplashGetsItsIdentityAndNoPendingNotification) {
    test::Harness h;
    auto* escena = eng::Scene::create();
    h.director().runWithScene(escena);
    // The layer is installed before the first message is sent, since the bridge hands its messages
    // to it.
    PuentePlataforma::setCapaJava(std::make_shared<platform::DesktopJava>(platform::DesktopSettings{"es_ES", {}, {}}));
    std::vector<std::pair<std::string, Value>> recibidas;
    auto* splash = eng::Layer::create();
    escena->addChild(splash);
    // The lambda copies nombre, which ends with each turn of the loop, but refers to recibidas,
    // which outlives the steps below.
    for (const char* nombre : {"getUID", "recibirNotificacion"})
        PuentePlataforma::registrarSelector(
            "PantallaSplashSelectors", nombre,
            [&recibidas, nombre](eng::Node*, const Value& v) { recibidas.emplace_back(nombre, v); }, splash);

    PuentePlataforma::enviarMensaje("getUID");
    PuentePlataforma::enviarMensaje("mirarNotificacion");
    EXPECT_TRUE(recibidas.empty());
    h.step(3);  // the layer's queued reply, the bridge's match, the action on the splash
    ASSERT_EQ(recibidas.size(), 2u);
    // The answers keep the order in which the questions were sent.
    EXPECT_EQ(recibidas[0].first, "getUID");
    EXPECT_EQ(recibidas[0].second["UID"].asString(), platform::deviceId());
    EXPECT_EQ(recibidas[0].second["locale"].asString(), "ES");
    EXPECT_EQ(recibidas[1].first, "recibirNotificacion");
    EXPECT_TRUE(recibidas[1].second.isNull());
}

}  // namespace

namespace {

TEST(DesktopPushUrl, OnlyAGameServerOnThisMachineIsAskedForNotices) {
    const std::pair<const char*, const char*> casos[] = {
        {"https://127.0.0.1:8443/peticion.php", "https://127.0.0.1:8443/notificaciones.php"},
        {"http://localhost:9000/x/peticion.php", "http://localhost:9000/notificaciones.php"},
        {"https://[::1]:8443/peticion.php", "https://[::1]:8443/notificaciones.php"},
        {"https://127.0.0.1", "https://127.0.0.1/notificaciones.php"},
        {"https://juego.example.com/peticion.php", ""},
        {"https://127.0.0.1.example.com/peticion.php", ""},
        {"https://usuario@127.0.0.1/peticion.php", ""},
        {"ftp://127.0.0.1/peticion.php", ""},
        {"127.0.0.1:8443", ""},
        {"", ""},
    };
    for (const auto& [servidor, avisos] : casos) EXPECT_EQ(platform::noticeUrlFor(servidor), avisos) << servidor;
}

// The desktop's push on a scripted server: fetches at most every 2 s of its clock while registered, each notice
// handed on as the push refresh while the main screen takes it, else kept for the next "mirarNotificacion", which
// fetches first; the token goes in the fetch and never into the log.
struct DesktopPushTest : ::testing::Test {
    // Members are destroyed in reverse order, so java, declared last, goes first, while the
    // harness, the scripted server and the values its callbacks read are still alive.
    test::Harness h;
    std::shared_ptr<test::ScriptedHttp> red = test::ScriptedHttp::install();
    // The layer's clock, moved only by pasar, so the 2 s between fetches does not depend on how
    // fast the test runs.
    std::chrono::steady_clock::time_point ahora{};
    // Stands for the main screen taking refreshes: true hands a notice on at once, false makes the
    // layer keep it.
    bool principal = true;
    std::vector<std::pair<std::string, Value>> respuestas;
    platform::DesktopJava java;
    static constexpr const char* kUrl = "https://127.0.0.1:8443/notificaciones.php";

    void SetUp() override {
        h.director().runWithScene(eng::Scene::create());
        platform::DesktopSettings ajustes;
        ajustes.push.noticeUrl = kUrl;
        ajustes.push.account = [] { return platform::PushAccount{7, "equipo-7", "TOKEN-DE-7"}; };
        ajustes.push.refreshListens = [this] { return principal; };
        ajustes.push.clock = [this] { return ahora; };
        java.setSettings(std::move(ajustes));
        java.connect([this](const std::string& texto) {
            auto m = platform::wire::decode(texto);
            if (m) respuestas.emplace_back(m->name, m->params);
        });
    }
    // Plays whole frames at 60 a second, moving the clock before each step: 0.5 gives 30 frames. A
    // fraction of a frame is cut off.
    void pasar(double segundos) {
        for (int i = 0; i < static_cast<int>(segundos * 60); ++i) {
            ahora += std::chrono::microseconds(16667);
            h.step();
        }
    }
    // A server answer with one notice per game id. datosPartida is itself JSON inside a string,
    // hence the escaped quotes: once the answer is parsed, "31" leaves the text
    // {"idPartida":"31"}. No ids give an empty list.
    static std::string avisos(std::initializer_list<const char*> partidas) {
        std::string lista;
        for (const char* p : partidas)
            lista += std::string(lista.empty() ? "" : ",") + R"({"ID_PARTIDA":")" + p +
                     R"(","ID_JUGADOR":"8","datosPartida":"{\"idPartida\":\")" + p + R"(\"}"})";
        return R"({"correcto":"true","notificaciones":[)" + lista + "]}";
    }
    // Unlike the other fixture's enviar, this only sends; the replies arrive in respuestas during
    // a later pasar.
    void enviar(const std::string& nombre, const Value& valor = Value()) {
        java.recibir(platform::wire::encode(nombre, valor));
    }
};

TEST_F(DesktopPushTest, NoticesReachTheMainScreenAsRefreshesAndOtherScreensAsThePendingNotification) {
    eng::LogSink::instance().capture(true, true);
    pasar(3);
    EXPECT_EQ(red->count(), 0u) << "nothing before registrarGCM";
    enviar("registrarGCM", ValueMap{{"idUsuario", "7"}});
    pasar(0.5);
    ASSERT_EQ(red->count(), 1u);
    const auto primera = red->at(0);
    EXPECT_EQ(primera.url, kUrl);
    EXPECT_TRUE(primera.immediate);
    EXPECT_EQ(primera.text("accion"), "mirar_notificaciones");
    EXPECT_EQ(primera.text("token"), "TOKEN-DE-7");
    EXPECT_EQ(primera.text("deviceID"), "equipo-7");
    EXPECT_EQ(primera.json()["idUsuario"].GetInt(), 7);
    red->answer(0, avisos({"31"}));
    pasar(0.5);
    ASSERT_EQ(respuestas.size(), 1u);
    EXPECT_EQ(respuestas[0].first, "RefrescarSelector");
    EXPECT_EQ(respuestas[0].second, Value(ValueMap{{"datosPartida", R"({"idPartida":"31"})"}}));

    // Every 2 s of the clock (the first fetch was at 0.25 s), however the game's frames go.
    pasar(1.1);
    // The first fetch at 0.25 s makes the next one due at 2.25 s. The clock stands at 0.5 + 0.5 +
    // 1.1 = 2.1 s here, and the 0.3 s below takes it to 2.4 s.
    EXPECT_EQ(red->count(), 1u);
    pasar(0.3);
    ASSERT_EQ(red->count(), 2u);
    // Set before the answer comes, because where a notice goes is decided when it arrives and not
    // when it was asked for.
    principal = false;
    red->answer(1, avisos({"31", "32"}));
    pasar(2.1);
    ASSERT_EQ(red->count(), 3u);
    // Game 31 comes again after 32, which makes it the newest; the check below must answer with
    // 31.
    red->answer(2, avisos({"31"}));
    pasar(0.1);
    EXPECT_EQ(respuestas.size(), 1u) << "kept while another screen shows: " << respuestas.back().first;

    // The check fetches first, then answers with the newest notice; the rest are seen with it.
    enviar("mirarNotificacion");
    pasar(0.1);
    // The check's fetch does not wait for the 2 s: the third one went out only moments before.
    ASSERT_EQ(red->count(), 4u);
    EXPECT_EQ(respuestas.size(), 1u) << "not before its fetch";
    // An empty answer adds nothing, so the reply has to come from the notices already kept.
    red->answer(3, avisos({}));
    pasar(0.1);
    ASSERT_EQ(respuestas.size(), 2u);
    EXPECT_EQ(respuestas[1].first, "recibirNotificacion");
    EXPECT_EQ(respuestas[1].second["ID_PARTIDA"].asString(), "31");
    EXPECT_EQ(respuestas[1].second["ID_JUGADOR"].asString(), "8");
    EXPECT_EQ(respuestas[1].second["datosPartida"].asString(), R"({"idPartida":"31"})");
    // A second check finds nothing: the first one used up game 32 as well, though only 31 was
    // handed over.
    enviar("mirarNotificacion");
    pasar(0.1);
    red->answer(4, avisos({}));
    pasar(0.1);
    ASSERT_EQ(respuestas.size(), 3u);
    EXPECT_TRUE(respuestas[2].second.isNull());

    // The main screen's list request drops what is pending; a failed fetch answers with nothing.
    pasar(2);
    // The main screen is still marked as away, so game 40 is kept, and quitarNotificaciones has
    // something to drop.
    red->answer(5, avisos({"40"}));
    pasar(0.1);
    enviar("quitarNotificaciones");
    enviar("mirarNotificacion");
    pasar(0.1);
    // The failure still brings a reply, so the screen that asked is not left waiting; its null
    // value also shows that game 40 is gone.
    red->fail(6);
    pasar(0.1);
    ASSERT_EQ(respuestas.size(), 4u);
    EXPECT_TRUE(respuestas[3].second.isNull());

    enviar("desregistrarGCM", ValueMap{{"idUsuario", 7}});
    // Counted after the message, then compared 5 s later, time enough for two more fetches had the
    // timer gone on.
    const size_t hechas = red->count();
    pasar(5);
    EXPECT_EQ(red->count(), hechas) << "no fetch after desregistrarGCM";
    EXPECT_FALSE(eng::LogSink::instance().contains("TOKEN-DE-7")) << ::testing::PrintToString(eng::LogSink::instance().lines());
    eng::LogSink::instance().capture(false);
}

TEST_F(DesktopPushTest, WithoutAServerOnThisMachineNothingIsFetchedAndTheCheckFindsNothing) {
    java.setSettings({});
    // This entry takes the place of the one from SetUp and stores the raw text as the name, which
    // is why the reply is decoded in the last line.
    java.connect([this](const std::string& texto) { respuestas.emplace_back(texto, Value()); });
    enviar("registrarGCM", ValueMap{{"idUsuario", "7"}});
    enviar("mirarNotificacion");
    pasar(3);
    EXPECT_EQ(red->count(), 0u);
    // The check is answered even though there is no server to ask.
    ASSERT_EQ(respuestas.size(), 1u);
    EXPECT_EQ(platform::wire::decode(respuestas[0].first)->name, "recibirNotificacion");
}

}  // namespace

namespace {

// A layer that goes while registered leaves no timer behind, and touches no engine on its way out.
TEST_F(DesktopPushTest, ALayerThatGoesWhileRegisteredLeavesNoTimer) {
    const size_t antes = h.director().getScheduler().timerCount();
    {
        platform::DesktopSettings ajustes;
        ajustes.push.noticeUrl = kUrl;
        platform::DesktopJava otra(std::move(ajustes));
        // Sent straight to this second layer, since the fixture's enviar speaks to java.
        otra.recibir(platform::wire::encode("registrarGCM", ValueMap{{"idUsuario", "7"}}));
        // Registering adds exactly one timer, so the equal count at the end means that this one
        // has gone.
        EXPECT_EQ(h.director().getScheduler().timerCount(), antes + 1);
    }
    // Frames run before the count, so the timer may go on a later frame instead of inside the
    // destructor.
    pasar(0.5);
    EXPECT_EQ(h.director().getScheduler().timerCount(), antes);
}

}  // namespace
