// The match-list reply: list counts, matches read from list elements, the other games, the offered version and
// the ad order, with missing, null, wrongly typed and out-of-range input.
#include <gtest/gtest.h>

#include "core/Partidas.h"
#include "engine/base/Log.h"

namespace {

// A JSON reply is loaded into a Partidas bean, which is then asked for counts, single values and
// rows. elementoLista finds a row by list name and index, and getDatosListas turns that row into a
// new match; getOtrosJuegos does both steps for the other games. Matches and games come back as
// objects owned by the caller, so each result is adopted. No result of deserialize is checked
// here, because a bean must still answer with empty values after a text it could not read. Some
// tests also read the shared log, which they capture before the calls that write to it.
eng::RefPtr<Partidas> respuesta(const char* json) {
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->deserialize(json);
    return bean;
}

// The four match lists differ on purpose: one row, two rows, null and three rows, so a count taken
// from the wrong list shows up. The second game has only a name, to exercise the values of what is
// left out.
const char* const LISTAS = R"({"correcto":"true","mensaje":"ok",
  "listaJugadasMias":[{"idPartida":"1","estado":"1","tuturno":1,"ronda":"2","nombreContrincante":"Ana","jugador2":{}}],
  "listaJugadasPendientes":[{"idPartida":"2","estado":"0","tipoPendiente":"2"},{"idPartida":"3","tipoPendiente":"0"}],
  "listaJugadasOtro":null,
  "listaJugadasTerminadas":[{"idPartida":"4","estado":"2","ganador":"977"},{"idPartida":"5","estado":"4"},
                            {"idPartida":"6","estado":"3"}],
  "otrosJuegos":[{"nombre":"Sopa","icono":"http://127.0.0.1/i.png","imagen":"http://127.0.0.1/v.png",
                  "urlAndroid":"market://a","urliOS":"https://b","texto_es":"Hola","texto_en":"Hi",
                  "texto_de":"Hallo","texto_fr":"Salut","key":7,"popUP":1},
                 {"nombre":"Cruz"}],
  "ordenPublicidad":"1,2","actualAnd":"23"})";

TEST(Partidas, ARealShapedListReply) {
    auto bean = respuesta(LISTAS);
    ASSERT_TRUE(bean->getCorrecto());
    EXPECT_EQ(bean->countListaJugadasMias(), 1);
    EXPECT_EQ(bean->countListaJugadasPendientes(), 2);
    EXPECT_EQ(bean->countListaJugadasOtro(), 0);
    EXPECT_EQ(bean->countListaJugadasTerminadas(), 3);
    EXPECT_EQ(bean->getOrdenPublicidad(), "1,2");
    // "actualAnd" is quoted in the reply. A bare 23 is refused and reads 0, as the wrongly typed
    // case further down shows.
    EXPECT_EQ(bean->getActualAnd(), 23);

    auto mia = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(bean->elementoLista("listaJugadasMias", 0)));
    EXPECT_EQ(mia->idPartida, "1");
    EXPECT_EQ(mia->ronda, 2);
    // The name is read only because this row also carries a "jugador2" that is not null.
    EXPECT_EQ(mia->nombreContrincante, "Ana");
    // Called through the bean here and through the class elsewhere; the function is static, so
    // both forms do the same and the bean's state plays no part.
    auto invitada = eng::RefPtr<DatosPartida>::adopt(
        bean->getDatosListas(bean->elementoLista("listaJugadasPendientes", 0)));
    EXPECT_EQ(invitada->tipoPendiente, DatosPartida::PENDIENTE_CONFIRMA_PARTIDA);
    auto terminada = eng::RefPtr<DatosPartida>::adopt(
        Partidas::getDatosListas(bean->elementoLista("listaJugadasTerminadas", 2)));
    EXPECT_EQ(terminada->idPartida, "6");

    // A row outside a list gives an empty match, never a read out of bounds.
    for (int fila : {-1, 3, 1000000})
        EXPECT_EQ(eng::RefPtr<DatosPartida>::adopt(
                      Partidas::getDatosListas(bean->elementoLista("listaJugadasTerminadas", fila)))
                      ->idPartida,
                  "");
}

TEST(Partidas, OtherGames) {
    eng::LogSink::instance().capture(true, true);
    auto bean = respuesta(LISTAS);
    // Asking for the count also writes "num otros 2" to the log. The log is therefore cleared
    // before the next call, whose lines are compared as a whole.
    EXPECT_EQ(bean->getCountOtrosJuegos(), 2);
    EXPECT_TRUE(eng::LogSink::instance().contains("num otros 2"));

    eng::LogSink::instance().clear();
    auto juego = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(0));
    // Reading a game with an icon logs exactly this one line; the second game has no icon and must
    // log nothing.
    EXPECT_EQ(eng::LogSink::instance().lines(), std::vector<std::string>{"tiene icono"});
    EXPECT_EQ(juego->nombre, "Sopa");
    EXPECT_EQ(juego->icono, "http://127.0.0.1/i.png");
    EXPECT_EQ(juego->imagen, "http://127.0.0.1/v.png");
    EXPECT_EQ(juego->urlAndroid, "market://a");
    EXPECT_EQ(juego->urliOS, "https://b");
    EXPECT_EQ(juego->texto_es, "Hola");
    EXPECT_EQ(juego->texto_en, "Hi");
    EXPECT_EQ(juego->texto_de, "Hallo");
    EXPECT_EQ(juego->texto_fr, "Salut");
    EXPECT_EQ(juego->key, 7);
    EXPECT_EQ(juego->popUP, 1);
    EXPECT_EQ(juego->referenceCount(), 1);

    eng::LogSink::instance().clear();
    auto sinIcono = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(1));
    EXPECT_TRUE(eng::LogSink::instance().lines().empty());
    EXPECT_EQ(sinIcono->nombre, "Cruz");
    EXPECT_EQ(sinIcono->icono, "");
    EXPECT_EQ(sinIcono->key, 0);
    EXPECT_EQ(sinIcono->popUP, 0);

    // Row 2 is the first one past the end. A row outside the list gives a new game with default
    // values, not null, so callers can read its members without a check.
    for (int fila : {-1, 2, 99}) {
        auto fuera = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(fila));
        EXPECT_EQ(fuera->nombre, "");
        EXPECT_EQ(fuera->key, 0);
    }
    // The sink is shared by the whole process, so capture is switched off to keep it from carrying
    // over into later tests.
    eng::LogSink::instance().capture(false);
}

// The inputs move from missing members to null ones, then to wrong types, and last to a root that
// is an array and a text that is not JSON. An object does not pass for a list even when it has a
// member named "0", and every reader must cope with a root that has no members.
TEST(Partidas, MissingNullAndWronglyTypedLists) {
    eng::LogSink::instance().capture(true, true);
    const char* const casos[] = {
        "{}",
        R"({"listaJugadasMias":null,"listaJugadasPendientes":null,"listaJugadasOtro":null,
            "listaJugadasTerminadas":null,"otrosJuegos":null,"actualAnd":null})",
        R"({"listaJugadasMias":{},"listaJugadasPendientes":"x","listaJugadasOtro":1,
            "listaJugadasTerminadas":true,"otrosJuegos":{"0":{}},"actualAnd":23})",
        "[[1,2],[3]]",
        "no es json",
    };
    for (const char* json : casos) {
        auto bean = respuesta(json);
        EXPECT_EQ(bean->countListaJugadasMias(), 0) << json;
        EXPECT_EQ(bean->countListaJugadasPendientes(), 0) << json;
        EXPECT_EQ(bean->countListaJugadasOtro(), 0) << json;
        EXPECT_EQ(bean->countListaJugadasTerminadas(), 0) << json;
        EXPECT_EQ(bean->getCountOtrosJuegos(), 0) << json;
        EXPECT_EQ(bean->getActualAnd(), 0) << json;
        EXPECT_EQ(bean->getOrdenPublicidad(), "") << json;
        // With no list at all, even row 0 is out of range and must still give an empty game.
        auto juego = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(0));
        EXPECT_EQ(juego->nombre, "") << json;
    }
    // The log is not cleared between inputs, so this asks only that at least one of them logged a
    // count of zero.
    EXPECT_TRUE(eng::LogSink::instance().contains("num otros 0"));
    eng::LogSink::instance().capture(false);
}

TEST(Partidas, OtherGameMembersOfTheWrongType) {
    // "key" and "popUP" want bare numbers, so "7" and true both read 0, the opposite of
    // "actualAnd", which wants text. The second element is not an object and must read as an empty
    // game.
    auto bean = respuesta(R"({"otrosJuegos":[{"nombre":1,"icono":{},"key":"7","popUP":true,"texto_es":null},7]})");
    eng::LogSink::instance().capture(true, true);
    auto juego = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(0));
    // The icon is present but is not text, so it counts as missing and the icon line is not
    // logged.
    EXPECT_TRUE(eng::LogSink::instance().lines().empty());
    EXPECT_EQ(juego->nombre, "");
    EXPECT_EQ(juego->icono, "");
    EXPECT_EQ(juego->key, 0);
    EXPECT_EQ(juego->popUP, 0);
    auto noObjeto = eng::RefPtr<OtrosJuegos>::adopt(bean->getOtrosJuegos(1));
    EXPECT_EQ(noObjeto->nombre, "");
    eng::LogSink::instance().capture(false);
}

TEST(Partidas, AOneMatchReplyIsReadFromItsRoot) {
    // In this reply the members of the match stand at the root beside "correcto" and "mensaje", so
    // the whole document is passed where a list row would otherwise go. "ronda" is a bare number
    // here and quoted in the lists; both forms are accepted.
    auto bean = respuesta(R"({"correcto":"true","mensaje":"crear_partida","idPartida":"77","ronda":1,
                              "rosco":[{"id":"1","letra":"A","definicion":"d","palabra":"a","empieza":"1"}]})");
    EXPECT_EQ(bean->getMensaje(), "crear_partida");
    auto partida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(bean->documento()));
    EXPECT_EQ(partida->idPartida, "77");
    EXPECT_EQ(partida->ronda, 1);
    ASSERT_EQ(partida->rosco.size(), 1u);
    EXPECT_EQ(partida->rosco[0]->letra, "A");
}

}  // namespace
