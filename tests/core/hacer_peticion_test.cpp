// Sending requests end to end over the scripted transport: endpoint, POST of the exact request bytes, the
// time-outs, the reply handed to the callback on the main thread and read with the reply check, and a screen
// that is gone before its reply.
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

// A send without a handler still stores a renewed token from its reply, refused or not, also when no screen
// is left; replies that carry none, fail, or are not JSON leave the stored token alone.
TEST_F(HacerPeticionTest, ASendWithoutAHandlerKeepsTheRenewedTokenOfItsReply) {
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
        {"not JSON", "newToken", "tok-9"},
        {"empty body", "", "tok-9"},
        {"failed transfer", std::nullopt, "tok-9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tok-9");
        const size_t n = http->count();
        HacerPeticion::peticionSinPantalla(pedirLista());
        ASSERT_EQ(http->count(), n + 1);
        EXPECT_EQ(http->at(n).url, Constantes::SERVER());
        EXPECT_EQ(http->at(n).body, pedirLista());
        if (c.cuerpo)
            http->answer(n, *c.cuerpo);
        else
            http->fail(n);
        test::pumpOnce();
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), c.token);
    }
}

}  // namespace
