// The user, chat, ranking and statistics replies read into their beans, with real-shaped, missing, null,
// wrongly typed and out-of-range input.
#include <gtest/gtest.h>

#include "RespuestasPrueba.h"
#include "core/CamposJson.h"
#include "core/ComentarioChat.h"
#include "core/DatosRanking.h"
#include "core/Estadis.h"
#include "core/Usuario.h"

namespace {

// Parses a reply into a new bean and returns its owner. A failed parse is not reported here; it
// shows only in what the getters give.
template <class T>
eng::RefPtr<T> respuesta(const char* json) {
    auto bean = eng::RefPtr<T>::adopt(new T());
    bean->deserialize(json);
    return bean;
}

// The row getters return an object whose reference belongs to the caller. Adopting it releases the
// row at the end of the scope; a plain pointer would leak it.
template <class T>
eng::RefPtr<T> tomar(T* p) {
    return eng::RefPtr<T>::adopt(p);
}

TEST(Usuario, FoundUserLists) {
    auto bean = respuesta<Usuario>(R"({"correcto":"true",
      "listaAmigosEncontrados":[{"idUsuario":"42","nombre":"Íker","idFB":"1001"},{"nombre":"Sin id"}],
      "listaEnemigosEncontrados":[{"idUsuario":"8","nombre":"Rival","idFB":"99"}],
      "listaUsuariosEncontrados":[{"idUsuario":"9","nombre":"Otro","idFB":"98"},{"idUsuario":9,"nombre":null}]})");
    ASSERT_EQ(bean->countListaAmigosEncontrados(), 2);
    ASSERT_EQ(bean->countListaEnemigosEncontrados(), 1);
    ASSERT_EQ(bean->countListaUsuariosEncontrados(), 2);

    auto amigo = tomar(bean->getListaAmigosEncontrados(0));
    EXPECT_EQ(amigo->idUsuario, 42);
    EXPECT_EQ(amigo->nombre, "Íker");
    EXPECT_EQ(amigo->idFB, "1001");
    // One reference only: the list keeps none, so the row lives exactly as long as the caller
    // holds it.
    EXPECT_EQ(amigo->referenceCount(), 1);
    EXPECT_EQ(tomar(bean->getListaAmigosEncontrados(1))->idUsuario, 0);

    auto rival = tomar(bean->getListaEnemigosEncontrados(0));
    EXPECT_EQ(rival->idUsuario, 8);
    EXPECT_EQ(rival->nombre, "Rival");
    EXPECT_EQ(rival->idFB, "");  // whatever the element holds
    EXPECT_EQ(tomar(bean->getListaUsuariosEncontrados(0))->idFB, "");
    auto raro = tomar(bean->getListaUsuariosEncontrados(1));
    EXPECT_EQ(raro->idUsuario, 0);  // a number where numeric text is expected
    EXPECT_EQ(raro->nombre, "");

    // The list has two rows, so 2 is the first index past the end. An index outside the list gives
    // an empty row and not null, which the caller owns like any other.
    for (int fila : {-1, 2, 50}) {
        auto fuera = tomar(bean->getListaAmigosEncontrados(fila));
        EXPECT_EQ(fuera->idUsuario, 0);
        EXPECT_EQ(fuera->nombre, "");
        EXPECT_EQ(fuera->idFB, "");
    }
}

TEST(Usuario, MissingBrokenOrOddLists) {
    // Only an array has rows, but its elements count whatever they are: [1,"x",null] has three
    // rows, and each reads as an empty user.
    struct {
        const char* json;
        int filas;
    } casos[] = {
        {"{}", 0},
        {R"({"listaAmigosEncontrados":null})", 0},
        {R"({"listaAmigosEncontrados":{"a":1}})", 0},
        {R"({"listaAmigosEncontrados":[1,"x",null]})", 3},
        {"[", 0},
        {"42", 0},
    };
    for (const auto& c : casos) {
        auto bean = respuesta<Usuario>(c.json);
        ASSERT_EQ(bean->countListaAmigosEncontrados(), c.filas) << c.json;
        // Goes one past the last row on purpose, so the cases without rows also read row 0.
        for (int i = 0; i <= c.filas; ++i) {
            auto amigo = tomar(bean->getListaAmigosEncontrados(i));
            EXPECT_EQ(amigo->idUsuario, 0) << c.json;
            EXPECT_EQ(amigo->nombre, "") << c.json;
        }
    }
}

TEST(Usuario, AccountReplyTexts) {
    // The stored user is 0, so the 31 below must come from the reply.
    prueba::guardarSesion("d", "t", 0);
    auto bean = respuesta<Usuario>(
        R"({"correcto":"true","idUsuario":"31","token":"abc","nombre":"Lía","mail":"lia@example.com","idFB":"5"})");
    EXPECT_EQ(bean->getIdUsuario(), 31);
    EXPECT_EQ(bean->getToken(), "abc");
    EXPECT_EQ(bean->getTexto("nombre"), "Lía");
    EXPECT_EQ(bean->getTexto("mail"), "lia@example.com");
    EXPECT_EQ(bean->getTexto("idFB"), "5");
}

TEST(ComentarioChat, LinesOfTheSingleChat) {
    // User 12 is the fallback for a line that names no writer.
    prueba::guardarSesion("d", "t", 12);
    auto bean = respuesta<ComentarioChat>(R"({"correcto":"true","listaComentarios":[
        {"idChat":"c1","idUsuario":"12","idAmigo":"30","texto":"¡Hola!","fecha":"ayer"},
        {"idChat":"c2","idUsuario":"30","idAmigo":"12"},
        {"idChat":"c3","texto":null,"fecha":null,"idUsuario":null}],
      "listaComentariosMulti":[{"idChat":"m1"},{"idChat":"m2"},{"idChat":"m3"},{"idChat":"m4"}]})");
    // Three and not four: when both lists are present, the single chat's is the one that counts.
    ASSERT_EQ(bean->countListaComentarios(), 3);

    auto l0 = tomar(bean->getListaComentarios(0));
    // The line is rebuilt, not copied: ids sent as digit text come out as integers. A missing or
    // null field is left out, except texto, which is then written as an empty text.
    EXPECT_EQ(CamposJson::escribir(l0->documento()),
              R"({"idChat":"c1","idUsuario":12,"idAmigo":30,"texto":"¡Hola!","fecha":"ayer"})");
    EXPECT_EQ(l0->getIdChat(), "c1");
    EXPECT_EQ(l0->getIdUsuario(), 12);
    EXPECT_EQ(l0->referenceCount(), 1);
    auto l1 = tomar(bean->getListaComentarios(1));
    EXPECT_EQ(CamposJson::escribir(l1->documento()), R"({"idChat":"c2","idUsuario":30,"idAmigo":12,"texto":""})");
    auto l2 = tomar(bean->getListaComentarios(2));
    EXPECT_EQ(CamposJson::escribir(l2->documento()), R"({"idChat":"c3","texto":""})");
    EXPECT_EQ(l2->getIdUsuario(), 12);  // no writer: the stored user

    // Row 3 is past the end of this list but exists in the multi-chat list, so it must give an
    // empty line and not m4.
    for (int fila : {-1, 3, 4}) {
        auto fuera = tomar(bean->getListaComentarios(fila));
        EXPECT_EQ(CamposJson::escribir(fuera->documento()), R"({"texto":""})");
        EXPECT_EQ(fuera->getIdChat(), "");
    }
}

// The writer's and the friend's ids as JSON integers read as their digit texts do: a line of the other player's
// is never taken for one of the player's own (whose id the line would give when it had none).
TEST(ComentarioChat, IdsSentAsIntegersReadAsDigitTexts) {
    prueba::guardarSesion("d", "t", 12);
    auto bean = respuesta<ComentarioChat>(R"({"correcto":"true","listaComentarios":[
        {"idChat":"c1","idUsuario":30,"idAmigo":12,"texto":"soy el otro"},
        {"idChat":"c2","idUsuario":"30","idAmigo":"12","texto":"soy el otro"},
        {"idChat":"c3","idUsuario":12,"idAmigo":30,"texto":"soy yo"},
        {"idChat":"c4","idUsuario":30.5,"idAmigo":true,"texto":"raro"}]})");
    ASSERT_EQ(bean->countListaComentarios(), 4);
    const char* const esperadas[] = {
        R"({"idChat":"c1","idUsuario":30,"idAmigo":12,"texto":"soy el otro"})",
        R"({"idChat":"c2","idUsuario":30,"idAmigo":12,"texto":"soy el otro"})",
        R"({"idChat":"c3","idUsuario":12,"idAmigo":30,"texto":"soy yo"})",
        R"({"idChat":"c4","texto":"raro"})",  // neither digits nor an integer: absent
    };
    // The last line has no usable writer and falls back to the stored user 12; the first must stay
    // 30, though its friend is 12.
    const int escritores[] = {30, 30, 12, 12};
    for (int i = 0; i < 4; ++i) {
        auto linea = tomar(bean->getListaComentarios(i));
        EXPECT_EQ(CamposJson::escribir(linea->documento()), esperadas[i]) << i;
        EXPECT_EQ(linea->getIdUsuario(), escritores[i]) << i;
    }
}

TEST(ComentarioChat, LinesOfTheMultiChat) {
    auto bean = respuesta<ComentarioChat>(R"({"listaComentariosMulti":[
        {"idChat":"m1","jugador":"Ana","texto":"hola","fecha":"hoy","esMensajeOtro":true},
        {"idChat":"m2","esMensajeOtro":false},
        {"idChat":"m3","esMensajeOtro":"true"},
        {"idChat":"m4","texto":5,"esMensajeOtro":null},
        "no es objeto"]})");
    ASSERT_EQ(bean->countListaComentarios(), 5);
    // esMio is the reverse of esMensajeOtro, and only the literal true marks a line as another
    // player's: the text "true" gives 1, like false. Null leaves the field out. Unlike in the
    // single chat, a texto that is missing or no text is not replaced by an empty one, and an
    // element that is no object still gives a line, without fields.
    const char* const esperadas[] = {
        R"({"idChat":"m1","jugador":"Ana","texto":"hola","fecha":"hoy","esMio":0})",
        R"({"idChat":"m2","esMio":1})",
        R"({"idChat":"m3","esMio":1})",
        R"({"idChat":"m4"})",
        R"({})",
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CamposJson::escribir(tomar(bean->getListaComentarios(i))->documento()), esperadas[i]) << i;
}

TEST(ComentarioChat, WhichListCounts) {
    // The presence of listaComentarios decides, not its content: null or a text there gives 0
    // lines even though the other list has two. The multi-chat list is read only when that key is
    // absent.
    struct {
        const char* json;
        int lineas;
    } casos[] = {
        {R"({"listaComentarios":null,"listaComentariosMulti":[{},{}]})", 0},
        {R"({"listaComentarios":"x","listaComentariosMulti":[{},{}]})", 0},
        {R"({"listaComentariosMulti":[{},{}]})", 2},
        {R"({"listaComentariosMulti":null})", 0},
        {"{}", 0},
        {"[]", 0},
    };
    for (const auto& c : casos) {
        auto bean = respuesta<ComentarioChat>(c.json);
        EXPECT_EQ(bean->countListaComentarios(), c.lineas) << c.json;
        EXPECT_EQ(bean->getIdChat(), "") << c.json;
    }
}

TEST(DatosRanking, RankingReply) {
    // The lists run in parallel by row but may differ in length, so each is checked against its
    // own end: row 2 has a name and no number of matches won.
    auto bean = respuesta<DatosRanking>(R"({"correcto":"true","listaNombres":["Ana","Luis","Eva"],
        "listaNumPartidasGanadas":["30","22"],"listaNumGanadas":["3",4],"posicionUsuario":"7","totalUsu":1500})");
    EXPECT_EQ(bean->countListaNombres(), 3);
    EXPECT_EQ(bean->getTextoLista("listaNombres", 1), "Luis");
    EXPECT_EQ(bean->getTextoLista("listaNumPartidasGanadas", 1), "22");
    EXPECT_EQ(bean->getTextoLista("listaNumPartidasGanadas", 2), "");  // shorter than the names
    EXPECT_EQ(bean->getTextoLista("listaNumGanadas", 1), "");          // no text
    EXPECT_EQ(bean->getTextoLista("listaNumPerdidas", 0), "");         // absent
    EXPECT_EQ(bean->getTextoLista("listaNombres", -1), "");
    EXPECT_EQ(bean->getPosicionUsuario(), 7);
    EXPECT_EQ(bean->getTotalUsu(), 1500);

    // Both numbers are taken as an integer or as digit text. A fraction, a list, null or a missing
    // key gives 0, and a text where a list is expected counts no names.
    struct {
        const char* json;
        int posicion;
        int total;
        int nombres;
    } casos[] = {
        {R"({"posicionUsuario":7,"totalUsu":"12"})", 7, 12, 0},
        {R"({"posicionUsuario":null,"listaNombres":null})", 0, 0, 0},
        {R"({"posicionUsuario":7.5,"totalUsu":[],"listaNombres":"Ana"})", 0, 0, 0},
        {"{}", 0, 0, 0},
    };
    for (const auto& c : casos) {
        auto b = respuesta<DatosRanking>(c.json);
        EXPECT_EQ(b->getPosicionUsuario(), c.posicion) << c.json;
        EXPECT_EQ(b->getTotalUsu(), c.total) << c.json;
        EXPECT_EQ(b->countListaNombres(), c.nombres) << c.json;
    }
}

TEST(Estadis, Statistics) {
    // The server mixes digit text and integers, and getInt reads both: "31" gives 31, 12 gives 12
    // and "24x" gives 24, its leading digits. Null, true and an unknown key give 0, so a zero may
    // also mean that the figure was not sent.
    auto bean = respuesta<Estadis>(R"({"correcto":"true","partidasGanadas":"31","partidasPerdidas":12,
        "palabrasAcertadas":"1200","palabrasFalladas":null,"segundos":125,"maxPalabras":"24x","roscosCompletos":true})");
    EXPECT_EQ(bean->getInt("partidasGanadas"), 31);
    EXPECT_EQ(bean->getInt("partidasPerdidas"), 12);
    EXPECT_EQ(bean->getInt("palabrasAcertadas"), 1200);
    EXPECT_EQ(bean->getInt("palabrasFalladas"), 0);
    EXPECT_EQ(bean->getInt("segundos"), 125);
    EXPECT_EQ(bean->getInt("maxPalabras"), 24);
    EXPECT_EQ(bean->getInt("roscosCompletos"), 0);
    EXPECT_EQ(bean->getInt("nada"), 0);
    EXPECT_EQ(respuesta<Estadis>(R"({"segundos":"125"})")->getInt("segundos"), 125);
    EXPECT_EQ(respuesta<Estadis>("{}")->getInt("segundos"), 0);
}

}  // namespace
