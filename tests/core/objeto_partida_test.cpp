// Reading one match object into a DatosPartida: a real-shaped match, the values of what is left out, the
// conversions of every member, and objects that are malformed or of the wrong types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CamposJson.h"
#include "core/Partidas.h"

namespace {

using Textos = std::vector<std::string>;

// Each test passes JSON text through leer, which parses it into a document local to the call,
// hands the root to the match reader and returns the new DatosPartida for its members to be
// compared. The document is gone once leer returns, so the match has to hold its own copies of the
// texts it keeps. The reader hands over an owned object, and adopt takes that reference without
// adding another. A parse failure is recorded but does not stop the read. esperarVacia states what
// a match holds when nothing usable was given, and the malformed inputs are measured against it.
eng::RefPtr<DatosPartida> leer(const char* json) {
    rapidjson::Document d;
    EXPECT_TRUE(CamposJson::analizar(d, json)) << json;
    return eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(d));
}

// Numbers come in both forms here, quoted ("ronda":"5") and bare ("tuturno":1), and the reader
// decides member by member which it accepts. The text also carries nulls, an empty list, a pair
// without its "sinonimo" and a member the reader does not know, which must not disturb the rest.
const char* const PARTIDA_REAL = R"({
  "idPartida":"8812","estado":"1","ganador":"-1","tuturno":1,"ronda":"5","idContrincante":"977",
  "nombreContrincante":"Begoña","jugador2":{"id":"977"},"chat":"1","fecha":"2015-03-02 11:20:31",
  "dias":2,"horas":3,"minutos":41,"tipoPendiente":"-1","fechaUltimoChat":"1425291631000",
  "fbContrincante":"10152","ordenPublicidad":"2,1,3","segundos1":["12","30","7","0"],
  "segundos2":["9","28","15","0"],"minijuegos":["6","2","5","1"],"idioma":"es",
  "aciertos":"17","fallos":"4","aciertosCon":null,"fallosCon":null,"idUsuPrimerAcabar":977,
  "rosco":[{"id":"101","letra":"A","definicion":"Árbol frutal","palabra":"almendro","empieza":"1"},
           {"id":"102","letra":"B","definicion":"Contiene la b","palabra":"cabra","empieza":"0"}],
  "juego4":[{"id":"7","letra":"","definicion":"Ave","palabra":"paloma","empieza":"0"}],
  "juego6":[],
  "juego1":{"tema":"Frutas","palabras":["pera","kiwi"]},
  "juego3":{"tema":"Une","palabras":["casa","perro","gato"]},
  "juego5":[{"palabra":"rápido","sinonimo":"veloz"},{"palabra":"feliz"}],
  "desconocido":{"x":[1,2,3]}
})";

TEST(ObjetoPartida, ARealShapedMatch) {
    auto p = leer(PARTIDA_REAL);
    EXPECT_EQ(p->idPartida, "8812");
    EXPECT_EQ(p->estado, 1);
    EXPECT_EQ(p->ganador, -1);
    EXPECT_EQ(p->tuturno, 1);
    EXPECT_EQ(p->ronda, 5);
    EXPECT_EQ(p->idContrincante, 977);
    EXPECT_EQ(p->nombreContrincante, "Begoña");
    EXPECT_EQ(p->chat, 1);
    EXPECT_EQ(p->fecha, "2015-03-02 11:20:31");
    EXPECT_EQ(p->dias, 2);
    EXPECT_EQ(p->horas, 3);
    EXPECT_EQ(p->minutos, 41);
    EXPECT_EQ(p->tipoPendiente, DatosPartida::PENDIENTE_NINGUNO);
    // This value is far beyond 2147483647, so both the field and the conversion from text must be
    // 64 bits wide.
    EXPECT_EQ(p->fechaUltimoChat, 1425291631000LL);
    EXPECT_EQ(p->fbContrincante, "10152");
    EXPECT_EQ(p->ordenPublicidad, "2,1,3");
    EXPECT_EQ(p->segundos1, (Textos{"12", "30", "7", "0"}));
    EXPECT_EQ(p->segundos2, (Textos{"9", "28", "15", "0"}));
    EXPECT_EQ(p->minijuegos, (Textos{"6", "2", "5", "1"}));
    EXPECT_EQ(p->idioma, "es");
    EXPECT_EQ(p->aciertos, 17);
    EXPECT_EQ(p->fallos, 4);
    // A null count reads as -1, which keeps "not given" apart from a real count of 0.
    EXPECT_EQ(p->aciertosCon, -1);
    EXPECT_EQ(p->fallosCon, -1);
    EXPECT_EQ(p->idUsuPrimerAcabar, 977);
    // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(p->rosco.size(), 2u);
    EXPECT_EQ(p->rosco[0]->id, 101);
    EXPECT_EQ(p->rosco[0]->letra, "A");
    EXPECT_EQ(p->rosco[0]->definicion, "Árbol frutal");
    EXPECT_EQ(p->rosco[0]->palabra, "almendro");
    EXPECT_TRUE(p->rosco[0]->empieza);
    EXPECT_FALSE(p->rosco[1]->empieza);
    EXPECT_EQ(p->rosco[1]->referenceCount(), 1);  // the list holds the only reference
    ASSERT_EQ(p->juego4.size(), 1u);
    EXPECT_EQ(p->juego4[0]->palabra, "paloma");
    EXPECT_TRUE(p->juego6.empty());
    EXPECT_EQ(p->temaJuego1, "Frutas");
    EXPECT_EQ(p->palabrasJuego1, (Textos{"pera", "kiwi"}));
    EXPECT_EQ(p->temaJuego3, "Une");
    EXPECT_EQ(p->palabrasJuego3, (Textos{"casa", "perro", "gato"}));
    // The two juego5 lists are parallel: entry i of one belongs to entry i of the other. The
    // second pair has no "sinonimo", so an empty text holds its place at index 1.
    EXPECT_EQ(p->palabrasJuego5, (Textos{"rápido", "feliz"}));
    EXPECT_EQ(p->sinonimosJuego5, (Textos{"veloz", ""}));
    // Nothing in the JSON feeds the members from here on, so they must still hold the values of a
    // new match.
    EXPECT_FALSE(p->volverTerminadas);
    EXPECT_TRUE(p->temas.empty() && p->temasJuego6.empty() && p->letras.empty() && p->palabras.empty());
    EXPECT_TRUE(p->palabrasJuego4.empty() && p->palabrasJuego6.empty());
    // A count of 1 shows that the only reference is the one p adopted; a higher count would keep
    // the match alive after p is gone.
    EXPECT_EQ(p->referenceCount(), 1);
}

// The left-out values are not uniform: -1 for estado, ganador, tipoPendiente, the four counts and
// idUsuPrimerAcabar, but 0 for the turn, round, opponent, chat and time members. A change to any
// default in the reader or in DatosPartida shows up here.
void esperarVacia(const DatosPartida& p, const std::string& json) {
    // Many inputs share these checks, so the trace adds the JSON to each failure message to tell
    // which input caused it.
    SCOPED_TRACE(json);
    EXPECT_EQ(p.idPartida, "");
    EXPECT_EQ(p.estado, -1);
    EXPECT_EQ(p.ganador, -1);
    EXPECT_EQ(p.tuturno, 0);
    EXPECT_EQ(p.ronda, 0);
    EXPECT_EQ(p.idContrincante, 0);
    EXPECT_EQ(p.nombreContrincante, "");
    EXPECT_EQ(p.chat, 0);
    EXPECT_EQ(p.fecha, "");
    EXPECT_EQ(p.dias, 0);
    EXPECT_EQ(p.horas, 0);
    EXPECT_EQ(p.minutos, 0);
    EXPECT_EQ(p.tipoPendiente, -1);
    EXPECT_EQ(p.fechaUltimoChat, 0);
    EXPECT_EQ(p.fbContrincante, "");
    EXPECT_EQ(p.ordenPublicidad, "");
    // The lists of seconds are never empty: left out, they still hold four "0" texts, so indexes 0
    // to 3 can be read.
    EXPECT_EQ(p.segundos1, (Textos{"0", "0", "0", "0"}));
    EXPECT_EQ(p.segundos2, (Textos{"0", "0", "0", "0"}));
    // Left out, this list holds "1" to "4", unlike the seconds, which hold zeros.
    EXPECT_EQ(p.minijuegos, (Textos{"1", "2", "3", "4"}));
    EXPECT_EQ(p.idioma, "");
    EXPECT_EQ(p.aciertos, -1);
    EXPECT_EQ(p.fallos, -1);
    EXPECT_EQ(p.aciertosCon, -1);
    EXPECT_EQ(p.fallosCon, -1);
    EXPECT_EQ(p.idUsuPrimerAcabar, -1);
    EXPECT_TRUE(p.rosco.empty() && p.juego4.empty() && p.juego6.empty());
    EXPECT_EQ(p.temaJuego1, "");
    EXPECT_EQ(p.temaJuego3, "");
    EXPECT_TRUE(p.palabrasJuego1.empty() && p.palabrasJuego3.empty());
    EXPECT_TRUE(p.palabrasJuego5.empty() && p.sinonimosJuego5.empty());
}

// The first five roots are an empty object or no object at all, and must read like an object with
// every member missing. In the last case each member has a type or size its reader refuses:
// "tuturno" wants a bare number and gets text, "estado" wants text and gets a number, 2.0 is not
// an integer, and 4294967296 does not fit an int.
TEST(ObjetoPartida, AbsentNullAndWronglyTypedMembersAllReadAsLeftOut) {
    const char* const casos[] = {
        "{}", "null", "[]", "\"partida\"", "7",
        R"({"idPartida":null,"estado":null,"ganador":null,"tuturno":null,"ronda":null,"idContrincante":null,
            "nombreContrincante":null,"jugador2":null,"chat":null,"fecha":null,"dias":null,"horas":null,
            "minutos":null,"tipoPendiente":null,"fechaUltimoChat":null,"fbContrincante":null,
            "ordenPublicidad":null,"segundos1":null,"segundos2":null,"minijuegos":null,"idioma":null,
            "aciertos":null,"fallos":null,"aciertosCon":null,"fallosCon":null,"idUsuPrimerAcabar":null,
            "rosco":null,"juego4":null,"juego6":null,"juego1":null,"juego3":null,"juego5":null})",
        R"({"idPartida":12,"estado":2,"ganador":1.5,"tuturno":"1","ronda":true,"idContrincante":977,
            "nombreContrincante":5,"jugador2":{},"chat":[],"fecha":{},"dias":"2","horas":2.0,
            "minutos":4294967296,"tipoPendiente":2,"fechaUltimoChat":1.0e30,"fbContrincante":false,
            "ordenPublicidad":[],"segundos1":"7","segundos2":{},"minijuegos":12,"idioma":1,
            "aciertos":3,"fallos":false,"aciertosCon":[],"fallosCon":{},"idUsuPrimerAcabar":"",
            "rosco":{},"juego4":"x","juego6":1,"juego1":"x","juego3":[],"juego5":{"palabra":"a"}})",
    };
    for (const char* json : casos) {
        auto p = leer(json);
        // Only the last case holds this empty text. It is present and of the right type, so it
        // converts to 0 instead of taking the left-out -1. The field is checked and then set to -1
        // so that esperarVacia can judge the other members unchanged.
        if (std::string(json).find("idUsuPrimerAcabar\":\"\"") != std::string::npos) {
            EXPECT_EQ(p->idUsuPrimerAcabar, 0);  // empty numeric text reads 0
            p->idUsuPrimerAcabar = -1;
        }
        esperarVacia(*p, json);
    }
}

// Text is converted from its leading part: blanks and a sign are accepted and reading stops at the
// first other character, so "  3 partidas" gives 3 while "-" and "" give 0. Values too large or
// too small stop at the int limits instead of wrapping. When a name is repeated the first one
// counts even if it is null: null followed by "4" leaves ronda at 0, not 4.
TEST(ObjetoPartida, NumbersAndNumericTexts) {
    struct {
        const char* json;
        // A pointer to member lets one table cover different fields, but only those of type int;
        // fechaUltimoChat is wider and is checked after the loop.
        int DatosPartida::*campo;
        int esperado;
    } casos[] = {
        {R"({"ganador":"12"})", &DatosPartida::ganador, 12},
        {R"({"ganador":12})", &DatosPartida::ganador, 12},
        {R"({"ganador":"0"})", &DatosPartida::ganador, 0},
        {R"({"estado":"2"})", &DatosPartida::estado, 2},
        {R"({"estado":""})", &DatosPartida::estado, 0},
        {R"({"estado":"  3 partidas"})", &DatosPartida::estado, 3},
        {R"({"estado":"+4"})", &DatosPartida::estado, 4},
        {R"({"estado":"-"})", &DatosPartida::estado, 0},
        {R"({"estado":"99999999999999999999"})", &DatosPartida::estado, 2147483647},
        {R"({"estado":"-99999999999999999999"})", &DatosPartida::estado, -2147483647 - 1},
        {R"({"aciertos":"0"})", &DatosPartida::aciertos, 0},
        {R"({"aciertos":null})", &DatosPartida::aciertos, -1},
        {R"({"ronda":"3","ronda":"4"})", &DatosPartida::ronda, 3},
        {R"({"ronda":null,"ronda":"4"})", &DatosPartida::ronda, 0},
        {R"({"tuturno":1})", &DatosPartida::tuturno, 1},
        {R"({"chat":"1"})", &DatosPartida::chat, 1},
        {R"({"tipoPendiente":"2"})", &DatosPartida::tipoPendiente, DatosPartida::PENDIENTE_CONFIRMA_PARTIDA},
        {R"({"idUsuPrimerAcabar":"31"})", &DatosPartida::idUsuPrimerAcabar, 31},
        {R"({"idContrincante":"0977"})", &DatosPartida::idContrincante, 977},
    };
    for (const auto& c : casos) EXPECT_EQ((*leer(c.json)).*c.campo, c.esperado) << c.json;
    // This member accepts the quoted and the bare form alike, as ganador does in the table.
    EXPECT_EQ(leer(R"({"fechaUltimoChat":"1425291631000"})")->fechaUltimoChat, 1425291631000LL);
    EXPECT_EQ(leer(R"({"fechaUltimoChat":1425291631000})")->fechaUltimoChat, 1425291631000LL);
}

// A list that is present is always brought to four entries: ["5"] becomes 5, 0, 0, 0 and the fifth
// entry of a longer list is dropped. The filler differs from the left-out value for minijuegos: an
// empty array gives four empty texts, while null gives "1" to "4". An element that is not text
// turns into filler at its own position, so [3,null,"8",{}] gives 0, 0, 8, 0.
TEST(ObjetoPartida, TheFourEntryLists) {
    struct {
        const char* json;
        Textos segundos1;
        Textos minijuegos;
    } casos[] = {
        {R"({"segundos1":["5"],"minijuegos":["6","2"]})", {"5", "0", "0", "0"}, {"6", "2", "", ""}},
        {R"({"segundos1":["1","2","3","4","9"],"minijuegos":[]})", {"1", "2", "3", "4"}, {"", "", "", ""}},
        {R"({"segundos1":"7","minijuegos":null})", {"0", "0", "0", "0"}, {"1", "2", "3", "4"}},
        {R"({"segundos1":[3,null,"8",{}],"minijuegos":[6,"5"]})", {"0", "0", "8", "0"}, {"", "5", "", ""}},
    };
    for (const auto& c : casos) {
        auto p = leer(c.json);
        EXPECT_EQ(p->segundos1, c.segundos1) << c.json;
        // No case mentions segundos2, so it must keep its zeros whatever segundos1 receives.
        EXPECT_EQ(p->segundos2, (Textos{"0", "0", "0", "0"})) << c.json;
        EXPECT_EQ(p->minijuegos, c.minijuegos) << c.json;
    }
}

// The name is kept only if "jugador2" is present and not null. Its type does not matter, since {}
// and 0 both pass, and neither does its place before or after the name.
TEST(ObjetoPartida, OpponentNameNeedsANonNullSecondPlayer) {
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana"})")->nombreContrincante, "");
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana","jugador2":null})")->nombreContrincante, "");
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana","jugador2":{}})")->nombreContrincante, "Ana");
    EXPECT_EQ(leer(R"({"jugador2":0,"nombreContrincante":"Ana"})")->nombreContrincante, "Ana");
}

TEST(ObjetoPartida, QuestionsKeepServerOrderAndToleratePartialOrBrokenElements) {
    std::string rosco = R"({"rosco":[)";
    // Builds 24 questions with ids 0 to 23 and letters A to X. "empieza" runs through "0", "1" and
    // "2", so question 5 carries "2" and must read true: any number other than zero counts, not
    // just 1.
    for (int i = 0; i < 24; ++i) {
        if (i) rosco += ",";
        rosco += R"({"id":")" + std::to_string(i) + R"(","letra":")" + std::string(1, char('A' + i)) +
                 R"(","definicion":"d","palabra":"p","empieza":")" + std::to_string(i % 3) + "\"}";
    }
    rosco += "]}";
    auto p = leer(rosco.c_str());
    ASSERT_EQ(p->rosco.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(p->rosco[i]->id, i);
        EXPECT_EQ(p->rosco[i]->letra, std::string(1, char('A' + i)));
        EXPECT_EQ(p->rosco[i]->empieza, i % 3 != 0);
    }

    auto rotas = leer(R"({"juego6":[{"letra":"x"},null,7,{"id":17,"empieza":1,"palabra":["p"]},{"id":"17"}]})");
    // The null and the 7 still take a place each, as empty questions. Dropping them would shift
    // the later elements and break the indexes checked below.
    ASSERT_EQ(rotas->juego6.size(), 5u);
    EXPECT_EQ(rotas->juego6[0]->letra, "x");
    EXPECT_EQ(rotas->juego6[0]->id, 0);
    EXPECT_EQ(rotas->juego6[0]->definicion, "");
    EXPECT_FALSE(rotas->juego6[0]->empieza);
    EXPECT_EQ(rotas->juego6[1]->letra, "");
    EXPECT_EQ(rotas->juego6[3]->id, 0);  // a number where numeric text is expected reads as left out
    EXPECT_FALSE(rotas->juego6[3]->empieza);
    EXPECT_EQ(rotas->juego6[3]->palabra, "");
    EXPECT_EQ(rotas->juego6[4]->id, 17);
}

TEST(ObjetoPartida, WordGames) {
    auto sinPalabras = leer(R"({"juego1":{"tema":"Animales"},"juego3":{"palabras":["a",3,null,"b"]}})");
    EXPECT_EQ(sinPalabras->temaJuego1, "Animales");
    EXPECT_TRUE(sinPalabras->palabrasJuego1.empty());
    EXPECT_EQ(sinPalabras->temaJuego3, "");
    // Elements that are not texts are skipped here, so four entries give two words. This differs
    // from the question lists and from juego5, where a broken element keeps its place.
    EXPECT_EQ(sinPalabras->palabrasJuego3, (Textos{"a", "b"}));

    // Each element adds one entry to both lists, even when it is null or lacks a member. In the
    // fourth, the number 1 is refused as a word but its synonym "x" is kept at the same index.
    auto pares = leer(R"({"juego5":[{"palabra":"alto"},{"sinonimo":"bajo"},null,{"palabra":1,"sinonimo":"x"}]})");
    EXPECT_EQ(pares->palabrasJuego5, (Textos{"alto", "", "", ""}));
    EXPECT_EQ(pares->sinonimosJuego5, (Textos{"", "bajo", "", "x"}));
}

TEST(ObjetoPartida, TextsKeepTheirBytes) {
    // The first text holds an escaped zero byte in its middle, the second two bytes that are not
    // valid UTF-8. Both must come through unchanged, so texts are to be copied by length and not
    // checked for encoding.
    auto p = leer("{\"idPartida\":\"a\\u0000b\",\"fecha\":\"\xff\xfe\"}");
    // The length 3 is needed: built from the literal alone, the expected text would end at the
    // zero byte and be just "a".
    EXPECT_EQ(p->idPartida, std::string("a\0b", 3));
    EXPECT_EQ(p->fecha, "\xff\xfe");
}

}  // namespace
