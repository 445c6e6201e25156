// Sending requests end to end over the scripted transport: endpoint, POST of the exact request bytes, the
// time-outs, the reply handed to the callback on the main thread and read with the reply check, a screen that is
// gone before its reply, and the sign-in: the token a request goes out with and the renewed token of every reply.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "RespuestasPrueba.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Partidas.h"
#include "core/Utilidades.h"
#include "engine/base/RefPtr.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedHttp.h"

namespace {

using test::ScriptedHttp;

// Stands for a screen with a reply handler.
struct Pantalla : eng::Ref {
    int reintentos = 0;
    std::optional<std::string> resultado;  // "ok" or the thrown text
    std::thread::id hilo;

    void recibirListaPartidas(eng::HttpClient*, eng::HttpResponse* response) {
        hilo = std::this_thread::get_id();
        auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
        try {
            Utilidades::recibirDatos(response, bean.get(), true);
            resultado = "ok:" + std::to_string(bean->countListaJugadasMias());
        } catch (const ErrorServidor& e) {
            resultado = e.texto;
        }
    }
};

class HacerPeticionTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();

    void SetUp() override { prueba::guardarSesion("dev-1", "tok-9", 7); }
    void TearDown() override {
        eng::HttpClient::destroyShared();
        test::pumpOnce();
    }

    static std::string pedirLista() {
        auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
        bean->setIdUsuario(7);
        bean->setAccion(Constantes::ACCION_DATOS_PRINCIPAL);
        return bean->serialize();
    }
};

TEST_F(HacerPeticionTest, PostsTheExactTextToTheGameServerAndTheReplyReachesTheScreenOnTheMainThread) {
    Constantes::setServer("https://127.0.0.1:9443/peticion.php");
    auto pantalla = eng::RefPtr<Pantalla>::adopt(new Pantalla());
    const std::string texto = pedirLista();
    HacerPeticion::peticion(texto, eng::bindWeak(pantalla.get(), [](Pantalla* p, eng::HttpClient* c,
                                                                      eng::HttpResponse* r) {
                                p->recibirListaPartidas(c, r);
                            }));

    ASSERT_EQ(http->count(), 1u);
    const ScriptedHttp::Request enviada = http->at(0);
    EXPECT_EQ(enviada.url, "https://127.0.0.1:9443/peticion.php");
    EXPECT_TRUE(enviada.isPost());
    EXPECT_EQ(enviada.body, texto);
    EXPECT_EQ(enviada.connectTimeout, 20);
    EXPECT_EQ(enviada.readTimeout, 30);
    EXPECT_FALSE(enviada.immediate);

    http->answer(0, R"({"correcto":"true","listaJugadasMias":[{"idPartida":"1"}]})");
    EXPECT_FALSE(pantalla->resultado) << "replies wait for the main thread";
    test::pumpOnce();
    EXPECT_EQ(pantalla->resultado, std::optional<std::string>("ok:1"));
    EXPECT_EQ(pantalla->hilo, std::this_thread::get_id());
}

TEST_F(HacerPeticionTest, AFailedTransferOrAnErrorStatusIsAConnectionError) {
    auto pantalla = eng::RefPtr<Pantalla>::adopt(new Pantalla());
    auto alRecibir = eng::bindWeak(pantalla.get(), [](Pantalla* p, eng::HttpClient* c, eng::HttpResponse* r) {
        p->recibirListaPartidas(c, r);
    });
    HacerPeticion::peticion(pedirLista(), alRecibir);
    http->fail(0, "Connection refused");
    test::pumpOnce();
    EXPECT_EQ(pantalla->resultado, std::optional<std::string>("ERROR_CONEXION"));

    pantalla->resultado.reset();
    HacerPeticion::peticion(pedirLista(), alRecibir);
    http->answer(1, 502, R"({"correcto":"true"})");
    test::pumpOnce();
    EXPECT_EQ(pantalla->resultado, std::optional<std::string>("ERROR_CONEXION"));
}

TEST_F(HacerPeticionTest, AResendAfterARefusalBuildsTheRequestAnewWithTheRenewedToken) {
    // The handler shape of the lists: resend while below 20, each resend a new bean.
    struct Lista : Pantalla {
        void recibir(eng::HttpClient* c, eng::HttpResponse* r) {
            recibirListaPartidas(c, r);
            if (resultado != "ok:0" && Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue20))
                enviar();
        }
        void enviar() {
            HacerPeticion::peticion(pedirLista(), eng::bindWeak(this, [](Lista* l, eng::HttpClient* c,
                                                                          eng::HttpResponse* r) { l->recibir(c, r); }));
        }
    };
    auto pantalla = eng::RefPtr<Lista>::adopt(new Lista());
    pantalla->enviar();
    http->answer(0, R"({"correcto":"false","mensaje":"error","newToken":"tok-10"})");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 2u);
    EXPECT_EQ(http->at(0).text("token"), "tok-9");
    EXPECT_EQ(http->at(1).text("token"), "tok-10");
    EXPECT_EQ(pantalla->reintentos, 1);
    http->answer(1, R"({"correcto":"true"})");
    test::pumpOnce();
    EXPECT_EQ(pantalla->resultado, std::optional<std::string>("ok:0"));
    EXPECT_EQ(http->count(), 2u);
}

TEST_F(HacerPeticionTest, TheNoticeGoesToTheCompanionEndpointWithoutAHandler) {
    HacerPeticion::peticionZuberanto(R"({"accion":"avisar_zuberanto_fespa"})", {});
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(http->at(0).url, Constantes::SERVER_ZUBERANTO());
    EXPECT_EQ(http->at(0).url.rfind("https://", 0), 0u);
    EXPECT_TRUE(http->at(0).isPost());
    EXPECT_EQ(http->at(0).body, R"({"accion":"avisar_zuberanto_fespa"})");
    EXPECT_EQ(http->at(0).connectTimeout, 20);
    EXPECT_EQ(http->at(0).readTimeout, 30);
    http->answer(0, "{}");
    test::pumpOnce();
}

TEST_F(HacerPeticionTest, AReplyToAScreenThatIsGoneIsDropped) {
    auto* pantalla = new Pantalla();
    bool llamada = false;
    HacerPeticion::peticion(pedirLista(), eng::bindWeak(pantalla, [&](Pantalla*, eng::HttpClient*,
                                                                      eng::HttpResponse*) { llamada = true; }));
    pantalla->release();
    http->answer(0, R"({"correcto":"true"})");
    test::pumpOnce();
    EXPECT_FALSE(llamada);
}

// Every game-server reply's renewed token is stored before any handler runs, refused or not, whether the reply has
// a handler, has one bound to a screen that is gone, or has one that is still there (and finds the token stored);
// replies that carry none, fail, or are not JSON leave the stored token alone.
TEST_F(HacerPeticionTest, EveryRepliesRenewedTokenIsStoredBeforeItsHandlerWhoeverHandlesIt) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> cuerpo;  // none: the transfer fails
        const char* token;                  // stored afterwards
    };
    const Caso casos[] = {
        {"accepted, renewed", R"({"correcto":"true","newToken":"tok-10"})", "tok-10"},
        {"refused, renewed", R"({"correcto":"false","mensaje":"error","newToken":"tok-11"})", "tok-11"},
        {"no token", R"({"correcto":"true"})", "tok-9"},
        {"token not a text", R"({"correcto":"true","newToken":12})", "tok-9"},
        {"token null, then a text", R"({"correcto":"true","newToken":null,"newToken":"tok-12"})", "tok-9"},
        {"token in a nested object", R"({"correcto":"true","jugador2":{"newToken":"tok-13"}})", "tok-9"},
        {"not JSON", "newToken", "tok-9"},
        {"broken after the token", R"({"correcto":"true","newToken":"tok-14",)", "tok-9"},
        {"empty body", "", "tok-9"},
        {"failed transfer", std::nullopt, "tok-9"},
    };
    enum class Manejador { Ninguno, PantallaIda, PantallaViva };
    for (const Manejador manejador : {Manejador::Ninguno, Manejador::PantallaIda, Manejador::PantallaViva}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " / handler " + std::to_string(static_cast<int>(manejador)));
            BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tok-9");
            auto* pantalla = new Pantalla();
            std::optional<std::string> visto;  // the token stored when the handler ran
            eng::HttpRequest::Callback callback;
            if (manejador != Manejador::Ninguno)
                callback = eng::bindWeak(pantalla, [&](Pantalla*, eng::HttpClient*, eng::HttpResponse*) {
                    visto = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
                });
            const size_t n = http->count();
            HacerPeticion::peticion(pedirLista(), callback);
            ASSERT_EQ(http->count(), n + 1);
            EXPECT_EQ(http->at(n).url, Constantes::SERVER());
            EXPECT_EQ(http->at(n).body, pedirLista());
            if (manejador != Manejador::PantallaViva) pantalla->release();
            if (c.cuerpo)
                http->answer(n, *c.cuerpo);
            else
                http->fail(n);
            test::pumpOnce();
            EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), c.token);
            if (manejador == Manejador::PantallaViva) {
                EXPECT_EQ(visto, std::optional<std::string>(c.token));
                pantalla->release();
            } else {
                EXPECT_FALSE(visto);
            }
        }
    }
}

// A request goes out with the token stored as it leaves the queue: one queued behind another carries the token
// that the reply before it renewed, and a text written with an older token (a saved play, a chat line) goes out
// with the current one, every other member as written.
TEST_F(HacerPeticionTest, ARequestCarriesTheTokenStoredAsItGoesOut) {
    HacerPeticion::peticion(pedirLista(), {});
    const std::string segunda = pedirLista();  // written with tok-9
    HacerPeticion::peticion(segunda, {});
    HacerPeticion::peticion(R"({"accion":"toma_jugada","token":"tok-1","segundos":"12"})", {});
    ASSERT_EQ(http->count(), 1u);

    http->answer(0, R"({"correcto":"true","newToken":"tok-10"})");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 2u);
    EXPECT_EQ(http->at(1).text("token"), "tok-10");
    std::string esperada = segunda;
    esperada.replace(esperada.find("tok-9"), 5, "tok-10");
    EXPECT_EQ(http->at(1).body, esperada);

    http->answer(1, R"({"correcto":"false","mensaje":"x","newToken":"tok-11"})");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 3u);
    EXPECT_EQ(http->at(2).body, R"({"accion":"toma_jugada","token":"tok-11","segundos":"12"})");
}

// A reply to a sign-in that has ended meanwhile (a log-out cleared the token, another sign-in stored its own)
// brings its renewed token back neither way.
TEST_F(HacerPeticionTest, AReplyToASignInThatHasEndedRenewsNothing) {
    for (const char* despues : {"", "tok-otro"}) {
        SCOPED_TRACE(despues);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tok-9");
        const size_t n = http->count();
        HacerPeticion::peticion(pedirLista(), {});
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, despues);
        http->answer(n, R"({"correcto":"true","newToken":"tok-10"})");
        test::pumpOnce();
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), despues);
    }
}

// The companion platform's replies are not ours: a "newToken" in one is not read.
TEST_F(HacerPeticionTest, TheCompanionPlatformsReplyRenewsNothing) {
    HacerPeticion::peticionZuberanto(R"({"accion":"avisar_zuberanto_fespa","token":"tok-1"})", {});
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(http->at(0).text("token"), "tok-9") << "it goes out with the current token too";
    http->answer(0, R"({"correcto":"true","newToken":"tok-10"})");
    test::pumpOnce();
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tok-9");
}

}  // namespace
