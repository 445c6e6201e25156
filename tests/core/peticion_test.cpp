// Request texts: members in the order added, the envelope added only when absent, replacing setters, UTF-8
// written unescaped, and the match-list arrays of a Partidas request.
#include <gtest/gtest.h>

#include "RespuestasPrueba.h"
#include "core/Constantes.h"
#include "core/Jugada.h"
#include "core/Partidas.h"
#include "core/Usuario.h"
#include "engine/base/RefPtr.h"

namespace {

// Request beans are filled through their setters and the text from serialize is compared byte by
// byte, so the order of members and the escaping are part of what is fixed. serialize first adds
// the four match lists if the bean is a Partidas, then whichever of "version", "deviceID" and
// "token" are absent. It adds them to the bean's own document, so a later call or read sees what
// an earlier call left there. The fixture stores a session before each test to give the device and
// token known values.
template <class T>
eng::RefPtr<T> nuevo() {
    return eng::RefPtr<T>::adopt(new T());
}

class Peticion : public ::testing::Test {
protected:
    // serialize takes "dev-1" and "tok-9" from this stored session. It does not add the user:
    // "idUsuario" appears only in requests that set it.
    void SetUp() override { prueba::guardarSesion("dev-1", "tok-9", 7); }
};

TEST_F(Peticion, MainListRequestBytes) {
    auto bean = nuevo<Partidas>();
    bean->anadirTexto("nombre", "Ñandú");
    bean->setIdUsuario(7);
    bean->setAccion(Constantes::ACCION_DATOS_PRINCIPAL);
    // The a of the name is written \x61 because a hex escape takes in every hex digit that
    // follows, and a plain a would be read as part of \x91. The lists come after the sender's own
    // members and before the envelope.
    EXPECT_EQ(bean->serialize(),
              "{\"nombre\":\"\xC3\x91\x61nd\xC3\xBA\",\"idUsuario\":7,\"accion\":\"datos_principal\","
              "\"listaJugadasMias\":[],\"listaJugadasOtro\":[],\"listaJugadasPendientes\":[],"
              "\"listaJugadasTerminadas\":[],\"version\":\"2\",\"deviceID\":\"dev-1\",\"token\":\"tok-9\"}");
}

TEST_F(Peticion, PlayReportBytes) {
    // A Jugada has no match lists, so the envelope follows directly after the sender's members.
    // Numbers added with anadirEntero are written without quotes.
    auto bean = nuevo<Jugada>();
    bean->anadirTexto("idPartida", "p-31");
    bean->setIdUsuario(7);
    bean->anadirEntero("ronda", 2);
    bean->anadirEntero("segundos", 41);
    bean->setAccion(Constantes::ACCION_TOMA_RESPUESTA);
    EXPECT_EQ(bean->serialize(),
              R"({"idPartida":"p-31","idUsuario":7,"ronda":2,"segundos":41,"accion":"toma_jugada",)"
              R"("version":"2","deviceID":"dev-1","token":"tok-9"})");
}

TEST_F(Peticion, LogInBytesWithEscapesOnlyWhereJsonNeedsThem) {
    auto bean = nuevo<Usuario>();
    // Of these characters only the quote and the backslash are escaped on the way out; the ñ stays
    // as its two UTF-8 bytes and the slash stays bare.
    bean->setNombre("pe\"pe\\ñ/");
    bean->setPass("a\nb\x01");
    bean->setOs("android");
    bean->setAccion(Constantes::ACCION_LOGIN);
    EXPECT_EQ(bean->serialize(),
              "{\"nombre\":\"pe\\\"pe\\\\\xC3\xB1/\",\"pass\":\"a\\nb\\u0001\",\"os\":\"android\","
              "\"accion\":\"login\",\"version\":\"2\",\"deviceID\":\"dev-1\",\"token\":\"tok-9\"}");
}

TEST_F(Peticion, EnvelopeMembersTheSenderSetAreKeptAndNotAddedTwice) {
    auto bean = nuevo<Usuario>();
    // "token" and "version" are set by hand, with another action between them. Both keep their
    // value and place, and only the missing "deviceID" is added at the end.
    bean->anadirTexto("token", "propio");
    bean->setAccion("x");
    bean->anadirTexto("version", "9");
    const std::string primera = bean->serialize();
    EXPECT_EQ(primera, R"({"token":"propio","accion":"x","version":"9","deviceID":"dev-1"})");
    // The bean keeps the added members: a second serialize adds nothing.
    EXPECT_EQ(bean->serialize(), primera);
}

// A plain TEST, so the fixture does not store a session. It needs a suite name of its own because
// GoogleTest does not allow TEST and TEST_F in one suite. The device and token are still written,
// as empty texts, not left out.
TEST(PeticionSinSesion, EmptyStoreGivesEmptyDeviceAndToken) {
    auto bean = nuevo<Jugada>();
    bean->setAccion("toma_rosco");
    EXPECT_EQ(bean->serialize(), R"({"accion":"toma_rosco","version":"2","deviceID":"","token":""})");
}

// setIdUsuario and setIdioma replace: the old member is removed and the new one goes to the end,
// so both land after "idFb" although they were set first. setAccion only appends, so calling it
// twice sends the name twice, and readers that take the first occurrence see "a".
TEST_F(Peticion, AppendingAndReplacingSetters) {
    auto bean = nuevo<Partidas>();
    bean->setIdUsuario(1);
    bean->setIdioma("en");
    bean->setAccion("a");
    bean->setAccion("b");          // appends a second "accion"
    bean->setIdPartida("p");
    bean->setIdFb("fb-1");         // lower-case b on the way out
    bean->setIdUsuario(2);         // removed, then appended at the end
    bean->setIdioma("es");
    // Removing a name that is not there must leave the other members as they are.
    bean->quitarMiembro("nada");
    const std::string texto = bean->serialize();
    // Only the part before the match lists is compared, which is why the expected text has no
    // closing brace.
    EXPECT_EQ(texto.substr(0, texto.find(",\"listaJugadasMias\"")),
              R"({"accion":"a","accion":"b","idPartida":"p","idFb":"fb-1","idUsuario":2,"idioma":"es")");
}

TEST_F(Peticion, PartidasListsMoveIntoTheDocumentAndASecondSerializeAddsNulls) {
    auto bean = nuevo<Partidas>();
    bean->setAccion("a");
    EXPECT_EQ(bean->serialize(),
              R"({"accion":"a","listaJugadasMias":[],"listaJugadasOtro":[],"listaJugadasPendientes":[],)"
              R"("listaJugadasTerminadas":[],"version":"2","deviceID":"dev-1","token":"tok-9"})");
    // The array was moved into the document and not copied, and RapidJSON leaves a moved value
    // null. The next serialize therefore has only nulls to add; the envelope is not repeated
    // because its members are already there.
    EXPECT_TRUE(bean->listaJugadasMias.IsNull());
    EXPECT_EQ(bean->serialize(),
              R"({"accion":"a","listaJugadasMias":[],"listaJugadasOtro":[],"listaJugadasPendientes":[],)"
              R"("listaJugadasTerminadas":[],"version":"2","deviceID":"dev-1","token":"tok-9",)"
              R"("listaJugadasMias":null,"listaJugadasOtro":null,"listaJugadasPendientes":null,)"
              R"("listaJugadasTerminadas":null})");
    // Readers take the first occurrence, so the nulls change nothing that is read.
    EXPECT_EQ(bean->countListaJugadasMias(), 0);
}

TEST_F(Peticion, APageCopiesMatchObjectsFromAnotherBeanThatMayThenGo) {
    auto pagina = nuevo<Partidas>();
    {
        // This bean is destroyed at the end of the block, before the page is serialized. The
        // copies must therefore be complete, texts included, and belong to the page; a shallow
        // copy would point into freed memory.
        auto lista = nuevo<Partidas>();
        lista->deserialize(R"({"listaJugadasMias":[{"idPartida":"a","estado":"1"},{"idPartida":"b"}]})");
        // Rows are taken crosswise, row 1 into one list and row 0 into another, so a mix-up of
        // index or target changes the text.
        pagina->anadirCopia(pagina->listaJugadasMias, lista->elementoLista("listaJugadasMias", 1));
        pagina->anadirCopia(pagina->listaJugadasOtro, lista->elementoLista("listaJugadasMias", 0));
    }
    const std::string texto = pagina->serialize();
    EXPECT_EQ(texto.substr(0, texto.find(",\"version\"")),
              R"({"listaJugadasMias":[{"idPartida":"b"}],"listaJugadasOtro":[{"idPartida":"a","estado":"1"}],)"
              R"("listaJugadasPendientes":[],"listaJugadasTerminadas":[])");
    // The counts read the document, which holds the lists once serialize has moved them there.
    EXPECT_EQ(pagina->countListaJugadasMias(), 1);
    EXPECT_EQ(pagina->countListaJugadasOtro(), 1);
    // After serialize the field is null: a further copy starts a new array.
    pagina->anadirCopia(pagina->listaJugadasMias, pagina->elementoLista("listaJugadasOtro", 0));
    EXPECT_TRUE(pagina->listaJugadasMias.IsArray());
    // Only the new copy is in this array; the row sent earlier stays in the document.
    EXPECT_EQ(pagina->listaJugadasMias.Size(), 1u);
}

TEST_F(Peticion, SerializingAReplyAndParsingItGivesTheSameLists) {
    auto respuesta = nuevo<Partidas>();
    respuesta->deserialize(
        R"({"correcto":"true","listaJugadasMias":[{"idPartida":"1","estado":"1"}],"listaJugadasOtro":null,)"
        R"("listaJugadasTerminadas":[{"idPartida":"2"},{"idPartida":"3","nombreContrincante":"Íñigo","jugador2":{}}],)"
        R"("otrosJuegos":[{"nombre":"x","key":3}],"actualAnd":"23"})");
    // The second bean reads the text the first one writes. Any list members that serialize appends
    // come after those of the reply, and readers take the first occurrence, so the counts stay
    // those of the original, including 0 for the null list.
    auto copia = nuevo<Partidas>();
    copia->deserialize(respuesta->serialize().c_str());
    EXPECT_TRUE(copia->getCorrecto());
    EXPECT_EQ(copia->countListaJugadasMias(), 1);
    EXPECT_EQ(copia->countListaJugadasOtro(), 0);
    EXPECT_EQ(copia->countListaJugadasPendientes(), 0);
    EXPECT_EQ(copia->countListaJugadasTerminadas(), 2);
    EXPECT_EQ(copia->getCountOtrosJuegos(), 1);
    EXPECT_EQ(copia->getActualAnd(), 23);
    eng::RefPtr<DatosPartida> p = eng::RefPtr<DatosPartida>::adopt(
        Partidas::getDatosListas(copia->elementoLista("listaJugadasTerminadas", 1)));
    EXPECT_EQ(p->idPartida, "3");
    // The name survives only if the empty "jugador2" object was written out too, since without it
    // the reader leaves the name empty.
    EXPECT_EQ(p->nombreContrincante, "Íñigo");
}

}  // namespace
