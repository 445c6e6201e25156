// The reply check: what is accepted, what is thrown for every kind of failure, what is logged, the stored token,
// and the two resend shapes that reply handlers reuse.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RespuestasPrueba.h"
#include "core/BaseBean.h"
#include "core/Partidas.h"
#include "core/Utilidades.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace std::string_literals;

// One reply and all that must follow from it. The body and the transfer flag make up the response,
// lanzar is passed to the check, and the other members are compared with its result, the bean and
// the log.
struct Caso {
    const char* nombre;
    std::optional<std::string> cuerpo;  // none: no response at all
    // False builds a response with status 0 and a timeout text instead of status 200, whatever the
    // body says.
    bool transferenciaCorrecta;
    bool lanzar;
    // The return value when nothing is thrown, and getCorrecto() afterwards in either case.
    bool aceptada;
    const char* lanzado;  // null: nothing thrown
    const char* mensaje;  // getMensaje() afterwards
    // The complete log in order, so that one line more or less fails the case.
    std::vector<const char*> lineas;
};

// GoogleTest picks this up by overload lookup when it prints a parameter. A failure then shows the
// case name and not a dump of the struct, whose body can be 100000 characters long.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// Supplies the suffix of each generated test name, so the names must be unique and made only of
// letters and digits.
std::string describir(const ::testing::TestParamInfo<Caso>& info) { return info.param.nombre; }

// Runs recibirDatos once for each Caso, with the log captured and a private string table in place,
// since the text thrown for an old token is looked up and not taken from the reply.
class RecibirDatos : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        eng::LogSink::instance().capture(true, true);
        // A string table of the test's own, so that the text thrown for "old_token" is known.
        const std::string raiz = test::writableFolder() + "assets/";
        eng::FileUtils::createDirectories(raiz + "idiomas");
        eng::FileUtils::setAssetRoot(raiz);
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(
            raiz + "idiomas/string_es.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>old_token</key><string>texto de old_token</string></dict></plist>\n"));
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }
};

TEST_P(RecibirDatos, Caso) {
    const Caso& c = GetParam();
    // Adopting takes over the reference that new created, without adding another, so the bean is
    // freed at the end of the scope.
    auto bean = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    eng::RefPtr<eng::HttpResponse> respuesta;
    // Without a body the reference stays null, and recibirDatos is given a null response, the way
    // a request that got no answer looks to it.
    if (c.cuerpo) respuesta = prueba::respuesta(*c.cuerpo, c.transferenciaCorrecta, c.transferenciaCorrecta ? 200 : 0,
                                                c.transferenciaCorrecta ? "" : "Timeout was reached");
    // Two optionals keep the outcomes apart: returned false, returned true and threw. A plain bool
    // could not tell a refusal from an exception.
    std::optional<bool> devuelto;
    std::optional<std::string> lanzado;
    try {
        devuelto = Utilidades::recibirDatos(respuesta.get(), bean.get(), c.lanzar);
    } catch (const ErrorServidor& e) {
        lanzado = e.what();
        // The public member and what() must agree, as a handler may read either.
        EXPECT_EQ(e.texto, e.what());
    }
    if (c.lanzado) {
        // If nothing was thrown the optional is empty and differs from any text, so this also
        // catches a missing exception.
        EXPECT_EQ(lanzado, std::optional<std::string>(c.lanzado));
    } else {
        ASSERT_FALSE(lanzado) << *lanzado;
        EXPECT_EQ(devuelto, std::optional<bool>(c.aceptada));
    }
    EXPECT_EQ(bean->getCorrecto(), c.aceptada);
    // Not the same as the thrown text: for old_token the bean keeps the server's code while the
    // exception carries the translated text.
    EXPECT_EQ(bean->getMensaje(), c.mensaje);
    std::vector<std::string> esperadas(c.lineas.begin(), c.lineas.end());
    EXPECT_EQ(eng::LogSink::instance().lines(), esperadas);
}

// The text that stands in whenever the reply offers no usable message. An accepted reply without a
// message reads as this too, so the message alone does not tell failure from success.
const char* const CONEXION = "ERROR_CONEXION";

// Acceptance needs the exact text "true": the literal true, TRUE and a text with a NUL after it
// are refused, and of two equal keys the first counts. Parsing is strict about trailing text and
// comments, but the body ends at its first NUL, so what follows the NUL in HastaElPrimerNul is
// ignored; its s suffix keeps that NUL in the string. Nesting of 65 levels is refused, which also
// stops 100000 open brackets from exhausting the stack. An old token is thrown without the usual
// "excepcion" line.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecibirDatos,
    ::testing::Values(
        Caso{"SinRespuesta", std::nullopt, true, true, false, CONEXION, CONEXION, {"Error de conexión"}},
        Caso{"TransferenciaFallida", "{\"correcto\":\"true\"}", false, true, false, CONEXION, CONEXION,
             {"response failed", "error buffer: Timeout was reached"}},
        Caso{"CuerpoVacio", "", true, true, false, CONEXION, CONEXION, {}},
        Caso{"NoEsJson", "<html>502</html>", true, true, false, CONEXION, CONEXION, {"false", "excepcion ERROR_CONEXION"}},
        Caso{"Truncada", "{\"correcto\":\"true\",\"mensaje\":\"ho", true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"BasuraDetras", "{\"correcto\":\"true\"} x", true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"ComentarioNoEstricto", "{\"correcto\":\"true\"/**/}", true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"SoloCorrecto", "{\"correcto\":\"true\"}", true, true, true, nullptr, CONEXION, {"retorna true"}},
        Caso{"HastaElPrimerNul", "{\"correcto\":\"true\"}\0basura"s, true, true, true, nullptr, CONEXION,
             {"retorna true"}},
        Caso{"CorrectoLiteralTrue", "{\"correcto\":true,\"mensaje\":\"m\"}", true, true, false, "m", "m",
             {"false", "excepcion m"}},
        Caso{"CorrectoEnMayusculas", "{\"correcto\":\"TRUE\",\"mensaje\":\"m\"}", true, true, false, "m", "m",
             {"false", "excepcion m"}},
        Caso{"CorrectoConNulDentro", "{\"correcto\":\"true\\u0000\",\"mensaje\":\"m\"}", true, true, false, "m", "m",
             {"false", "excepcion m"}},
        Caso{"PrimerCorrectoCuenta", "{\"correcto\":\"false\",\"correcto\":\"true\",\"mensaje\":\"m\"}", true, true,
             false, "m", "m", {"false", "excepcion m"}},
        Caso{"ObjetoVacio", "{}", true, true, false, CONEXION, CONEXION, {"false", "excepcion ERROR_CONEXION"}},
        Caso{"RaizQueNoEsObjeto", "[{\"correcto\":\"true\"}]", true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"MensajeQueNoEsTexto", "{\"correcto\":\"false\",\"mensaje\":7}", true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"Rechazada", "{\"correcto\":\"false\",\"mensaje\":\"error_login\"}", true, true, false, "error_login",
             "error_login", {"false", "excepcion error_login"}},
        Caso{"TokenViejo", "{\"correcto\":\"false\",\"mensaje\":\"old_token\"}", true, true, false,
             "texto de old_token", "old_token", {"false"}},
        Caso{"RechazadaSinLanzar", "{\"correcto\":\"false\",\"mensaje\":\"x\"}", true, false, false, nullptr, "x",
             {"false", "retorna false"}},
        Caso{"TokenViejoSinLanzar", "{\"correcto\":\"false\",\"mensaje\":\"old_token\"}", true, false, false, nullptr,
             "old_token", {"false", "retorna false"}},
        Caso{"AnidadaSinFin", std::string(100000, '['), true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}},
        Caso{"AnidadaDemasiado", std::string(65, '[') + std::string(65, ']'), true, true, false, CONEXION, CONEXION,
             {"false", "excepcion ERROR_CONEXION"}}),
    describir);

TEST(RecibirDatosToken, ARefusedReplyStillRenewsTheTokenAndTheNextRequestCarriesIt) {
    // Stores device "d", token "viejo" and user 3, the session that requests and fallbacks read
    // from.
    prueba::guardarSesion("d", "viejo", 3);
    auto bean = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    auto respuesta = prueba::respuesta(R"({"correcto":"false","mensaje":"m","newToken":"nuevo"})");
    // The exception must not get in the way of storing newToken. If it did, the session would keep
    // a token that the server has already replaced.
    EXPECT_THROW(Utilidades::recibirDatos(respuesta.get(), bean.get(), true), ErrorServidor);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), std::string("nuevo"));
    auto siguiente = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    siguiente->setAccion("ding");
    // This bean never saw the reply, so "nuevo" can only have come from storage.
    EXPECT_EQ(siguiente->serialize(), R"({"accion":"ding","version":"2","deviceID":"d","token":"nuevo"})");
}

TEST(RecibirDatosToken, ANewTokenThatIsNoTextIsNotStored) {
    prueba::guardarSesion("d", "viejo", 3);
    auto bean = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    // Null, a number, a list, a root that is no object and text that is not JSON: none may
    // overwrite the stored token, or the next request would go out with an empty or broken one.
    for (const char* cuerpo : {R"({"newToken":null})", R"({"newToken":5})", R"({"newToken":["x"]})", "[]", "x"}) {
        bean->deserialize(cuerpo);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), std::string("viejo")) << cuerpo;
    }
}

TEST(RecibirDatosToken, NoBodyNoTokenAndNoPasswordReachesTheLog) {
    eng::LogSink::instance().capture(true, true);
    auto bean = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    auto respuesta = prueba::respuesta(R"({"correcto":"true","token":"secreto-1","newToken":"secreto-2","pass":"c"})");
    EXPECT_TRUE(Utilidades::recibirDatos(respuesta.get(), bean.get(), true));
    // The accepted reply does log a line, so the loop has something to check. The word "correcto"
    // occurs only as a key of the body, so finding it would mean that the body itself was logged.
    for (const std::string& linea : eng::LogSink::instance().lines()) {
        EXPECT_EQ(linea.find("secreto"), std::string::npos) << linea;
        EXPECT_EQ(linea.find("correcto"), std::string::npos) << linea;
    }
    eng::LogSink::instance().capture(false);
}

TEST(RecibirDatosBean, GettersOfTheCommonMembers) {
    // User 55 is the stored one and appears in no body below, so a result of 55 shows that the
    // getter fell back to the session.
    prueba::guardarSesion("d", "t", 55);
    auto bean = eng::RefPtr<BaseBean>::adopt(new BaseBean());
    // Text is read up to its first non-digit, after spaces and a sign: " -12abc" gives -12, "x"
    // gives 0 and "99999999999" stops at the largest int, 2147483647. A JSON integer is taken when
    // it fits an int. Null, 4.5, 9999999999, a missing key or a root that is no object give the
    // stored 55. So unreadable text yields 0, while a wrong type yields the session's user. The
    // two texts never fall back; they become empty.
    struct {
        const char* cuerpo;
        int idUsuario;
        const char* token;
        const char* orden;
    } casos[] = {
        {R"({"idUsuario":"42","token":"k","ordenPublicidad":"3,1"})", 42, "k", "3,1"},
        {R"({"idUsuario":42})", 42, "", ""},
        {R"({"idUsuario":"x"})", 0, "", ""},
        {R"({"idUsuario":" -12abc"})", -12, "", ""},
        {R"({"idUsuario":"99999999999"})", 2147483647, "", ""},
        {R"({"idUsuario":null,"token":null,"ordenPublicidad":null})", 55, "", ""},
        {R"({"idUsuario":4.5,"token":1,"ordenPublicidad":{}})", 55, "", ""},
        {R"({"idUsuario":9999999999})", 55, "", ""},
        {R"({})", 55, "", ""},
        {R"("texto")", 55, "", ""},
    };
    for (const auto& c : casos) {
        // A new bean for each body, because a bean can keep data from the document it read before.
        auto b = eng::RefPtr<BaseBean>::adopt(new BaseBean());
        b->deserialize(c.cuerpo);
        EXPECT_EQ(b->getIdUsuario(), c.idUsuario) << c.cuerpo;
        EXPECT_EQ(b->getToken(), c.token) << c.cuerpo;
        EXPECT_EQ(b->getOrdenPublicidad(), c.orden) << c.cuerpo;
    }
}

TEST(RecibirDatosBean, AFailedParseKeepsWhatTheDocumentHeld) {
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->deserialize(R"({"correcto":"true","mensaje":"ok","listaJugadasMias":[{}]})");
    ASSERT_TRUE(bean->getCorrecto());
    // Cut off after the colon. The status and the message turn to failure at once, but the list of
    // the earlier document stays readable, so a screen can go on showing its rows after a bad
    // reply.
    bean->deserialize("{\"correcto\":");
    EXPECT_FALSE(bean->getCorrecto());
    EXPECT_EQ(bean->getMensaje(), "ERROR_CONEXION");
    EXPECT_EQ(bean->countListaJugadasMias(), 1);
    // A null text counts as a failed parse and does not crash.
    bean->deserialize(nullptr);
    EXPECT_FALSE(bean->getCorrecto());
}

TEST(Reenvio, TheTwoShapesCountAndStopExactly) {
    using Utilidades::Reenvio;
    // 30 failures in a row: how many resends follow, and where the counter ends.
    struct {
        Reenvio forma;
        int reenvios;
        int contadorFinal;
        int ultimoQueReenvia;  // the highest counter value before a failure that still resends
    } casos[] = {
        {Reenvio::MientrasMenorQue21, 21, 21, 20},  // tested before counting; the counter stops at 21
        {Reenvio::MientrasMenorQue20, 20, 30, 19},  // counted on every failure, the old value tested
    };
    for (const auto& c : casos) {
        // The counter belongs to the caller and hayQueReenviar changes it. In the first shape,
        // values 0 to 20 resend and the counter then rests at 21. In the second, the old values 0
        // to 19 resend and the counter goes on to 30, one for each failure.
        int reintentos = 0;
        int reenvios = 0;
        for (int fallo = 0; fallo < 30; ++fallo)
            if (Utilidades::hayQueReenviar(reintentos, c.forma)) ++reenvios;
        EXPECT_EQ(reenvios, c.reenvios);
        EXPECT_EQ(reintentos, c.contadorFinal);

        // Starts at the last value that still resends, to check the limit from both sides: 20
        // gives true, then false at 21; 19 gives true, then false at 20, which still counts up to
        // 21.
        reintentos = c.ultimoQueReenvia;
        EXPECT_TRUE(Utilidades::hayQueReenviar(reintentos, c.forma));
        EXPECT_EQ(reintentos, c.ultimoQueReenvia + 1);
        EXPECT_FALSE(Utilidades::hayQueReenviar(reintentos, c.forma));
        EXPECT_EQ(reintentos, c.forma == Reenvio::MientrasMenorQue21 ? 21 : c.ultimoQueReenvia + 2);
    }
}

// The waits between the resends of a cycle grow, and a whole cycle spans 32 s, so that it outlasts an outage of
// 30 s: for the 21 resends of a report, the 20 of the lists and the 6 of the finished matches.
TEST(Reenvio, EachResendWaitsLongerThanTheOneBeforeAndACycleSpansThirtyTwoSeconds) {
    for (int maximo : {21, 20, 6}) {
        SCOPED_TRACE(maximo);
        double total = 0;
        // Zero, so the first wait must be above zero too and no resend goes out immediately.
        double anterior = 0;
        // Resends are numbered from 1 to maximo, both included; the sum covers a whole cycle only
        // over that range.
        for (int k = 1; k <= maximo; ++k) {
            const double espera = Utilidades::esperaReenvio(k, maximo);
            EXPECT_GT(espera, anterior);
            anterior = espera;
            total += espera;
        }
        // The waits are fractions whose sum may be off by rounding, hence the small tolerance.
        EXPECT_NEAR(total, 32.0, 1e-9);
        EXPECT_GT(total, 30.0);
    }
}

}  // namespace
