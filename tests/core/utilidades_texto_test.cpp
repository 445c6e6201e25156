// The text utilities: the string table (missing keys shown unchanged, the file sought again while absent), the
// elapsed-time text, thousands separators, the e-mail check, trim and split, the notification jump and
// analytics events.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "lobby/PantallaPrincipal.h"
#include "tests/support/Harness.h"
#include "tests/support/PartidaAbierta.h"
#include "tests/support/Peticiones.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/ScriptedJava.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Utilidades::obtenerCadenaIdioma;

// A string table of our own, in an asset root of the test's own.
struct TablaTest : ::testing::Test {
    // Lies under the writable folder so that the tests can write the table. The paths are joined
    // by plain concatenation, so the final slash is needed.
    std::string raiz = test::writableFolder() + "assets/";

    // Creates the folder but no table, so a test that writes none starts with the file missing.
    void SetUp() override {
        eng::FileUtils::createDirectories(raiz + "idiomas");
        eng::FileUtils::setAssetRoot(raiz);
    }
    // The entries go into the dict as they are, so the caller must give well-formed key and value
    // pairs. A failed ASSERT here leaves this helper, not the test that called it.
    void escribirTabla(const std::string& entradas) {
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(raiz + "idiomas/string_es.plist",
                                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                    "<plist version=\"1.0\"><dict>" +
                                                        entradas + "</dict></plist>\n"));
    }
    // Only "dias" and "menos_de_un_minuto" have texts that differ from their keys, so these two
    // show whether a result came from the table or from the fallback to the key.
    void escribirTablaDeFechas() {
        escribirTabla(
            "<key>dias</key><string>días</string><key>horas</key><string>horas</string>"
            "<key>minutos</key><string>minutos</string><key>y</key><string>y</string>"
            "<key>menos_de_un_minuto</key><string>menos de un minuto</string>");
    }
};

TEST_F(TablaTest, KeysGiveTheirTextsAndAMissingOrEmptyKeyShowsUnchanged) {
    escribirTabla(
        "<key>ERROR_CONEXION</key><string>Sin conexión</string>"
        "<key>vacia</key><string></string>"
        "<key>numero</key><integer>42</integer>"
        "<key>formato</key><string>%s %n %d</string>");
    EXPECT_EQ(obtenerCadenaIdioma("ERROR_CONEXION"), "Sin conexión");
    EXPECT_EQ(obtenerCadenaIdioma(std::string("ERROR_CONEXION")), "Sin conexión");
    EXPECT_EQ(obtenerCadenaIdioma("no_existe"), "no_existe");
    // A sentence passed as a key comes back whole, with its "%s" intact, so callers can hand over
    // either a key or a ready message.
    EXPECT_EQ(obtenerCadenaIdioma("Un mensaje del servidor: 100%s"), "Un mensaje del servidor: 100%s");
    // An entry with an empty text counts as a missing one: the key is shown, not a blank.
    EXPECT_EQ(obtenerCadenaIdioma("vacia"), "vacia");
    EXPECT_EQ(obtenerCadenaIdioma("numero"), "42");
    EXPECT_EQ(obtenerCadenaIdioma("formato"), "%s %n %d");  // a text, never a format
    EXPECT_EQ(obtenerCadenaIdioma(""), "");
    // The cast picks the const char* overload, where null gives an empty text.
    EXPECT_EQ(obtenerCadenaIdioma(static_cast<const char*>(nullptr)), "");
}

TEST_F(TablaTest, WhileTheFileIsMissingEveryKeyShowsItselfAndTheFileIsSoughtAgain) {
    EXPECT_EQ(obtenerCadenaIdioma("dias"), "dias");
    EXPECT_EQ(obtenerCadenaIdioma("dias"), "dias");
    escribirTabla("");  // empty: still nothing loaded
    EXPECT_EQ(obtenerCadenaIdioma("dias"), "dias");
    escribirTablaDeFechas();
    // No reset hook ran in between: a lookup that found nothing loaded leaves the table open to
    // being read again by the next one.
    EXPECT_EQ(obtenerCadenaIdioma("dias"), "días");
}

TEST_F(TablaTest, TheTableIsLoadedOnceAndTheResetHookForgetsIt) {
    escribirTablaDeFechas();
    EXPECT_EQ(obtenerCadenaIdioma("horas"), "horas");
    // The file now says "h", but the lookup below still gives the text already in memory, so a
    // changed file goes unnoticed after a successful load.
    escribirTabla("<key>horas</key><string>h</string>");
    EXPECT_EQ(obtenerCadenaIdioma("horas"), "horas");
    eng::runResetHooks();
    // Both paths are set again after the hooks, so the next lookup reads this test's table
    // whatever the hooks did to them.
    eng::FileUtils::setWritablePath(test::writableFolder());
    eng::FileUtils::setAssetRoot(raiz);
    EXPECT_EQ(obtenerCadenaIdioma("horas"), "h");
}

// The largest unit above zero leads and at most the next smaller one follows it. With 2 days, 3
// hours and 10 minutes the minutes are dropped, giving "2 días y 3 horas".
TEST_F(TablaTest, ElapsedTimeTexts) {
    escribirTablaDeFechas();
    struct Caso {
        int dias, horas, minutos;
        const char* texto;
    };
    // Negative days give the shortest text even when hours and minutes are positive. Under a day
    // or an hour that counts, a zero or negative smaller unit is left out: 1 and -2 give "1 días",
    // which also shows that the plural is kept for one. Minutes on their own end in a space, and
    // the comparison is exact, so that space is part of the result.
    const Caso casos[] = {
        {-1, 5, 5, "menos de un minuto"},
        {2, 3, 10, "2 días y 3 horas"},
        {1, 0, 30, "1 días"},
        {1, -2, 0, "1 días"},
        {0, 4, 15, "4 horas y 15 minutos"},
        {0, 4, 0, "4 horas"},
        {0, 0, 5, "5 minutos "},
        {0, -1, 5, "5 minutos "},
        {0, 0, 0, "menos de un minuto"},
        {0, 0, -3, "menos de un minuto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dias << " " << c.horas << " " << c.minutos);
        EXPECT_EQ(Utilidades::ponerFecha(c.dias, c.horas, c.minutos), c.texto);
    }
}

// No table is written here, so the words are the raw keys: "dias" has no accent and the shortest
// text shows its underscores.
TEST_F(TablaTest, ElapsedTimeTextsUseTheKeysWhenTheTableLacksThem) {
    EXPECT_EQ(Utilidades::ponerFecha(3, 2, 0), "3 dias y 2 horas");
    EXPECT_EQ(Utilidades::ponerFecha(0, 0, 0), "menos_de_un_minuto");
}

// Parses the game's own table directly instead of going through obtenerCadenaIdioma, whose
// fallback to the key would hide a missing entry.
TEST(TablaDelJuego, HoldsATextForEveryKeyTheFoundationUses) {
    const auto fichero =
        std::filesystem::path(TEST_ASSETS_DIR).parent_path().parent_path() / "assets/idiomas/string_es.plist";
    const eng::Value tabla = eng::plist::parseFile(fichero.string());
    // An ASSERT because the lookups below mean nothing unless the file was parsed into a map.
    ASSERT_EQ(tabla.type(), eng::Value::Type::Map);
    for (const char* clave :
         {"ERROR_CONEXION", "old_token", "error_info_partida", "error_login", "caducada", "cancelada",
          "siguenos_en", "TXT_COMPARTIR_RESULTADO", "dias", "horas", "minutos", "y", "menos_de_un_minuto"}) {
        SCOPED_TRACE(clave);
        // An empty text fails as well, since obtenerCadenaIdioma would then put the bare key on
        // the screen.
        EXPECT_FALSE(tabla[clave].asString().empty());
    }
}

TEST(Numeros, ThousandsSeparators) {
    // Groups of three are counted from the right, so 12345 gives "12.345". The minus sign is not a
    // digit: -123 gets no dot after it. INT_MIN has no positive counterpart in an int, so a
    // version that simply negated its argument would overflow on that row.
    const std::pair<int, const char*> casos[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1.000"},
        {12345, "12.345"},
        {999999, "999.999"},
        {1234567, "1.234.567"},
        {INT_MAX, "2.147.483.647"},
        {-1234, "-1.234"},
        {-123, "-123"},
        {INT_MIN, "-2.147.483.648"},
    };
    for (const auto& [n, texto] : casos) EXPECT_EQ(Utilidades::formatearNumero(n), texto) << n;
}

TEST(Correo, TheAddressCheck) {
    // The first character must be an unaccented letter, and a dot must come somewhere after the
    // "@" with at least one character behind it. "ana.example@com" fails because its dot comes
    // before the "@", and "ana@example." because nothing follows the dot. In "ñana" the first byte
    // is outside ASCII.
    const std::pair<const char*, bool> casos[] = {
        {"ana@example.com", true},
        {"Ana.Perez@mail.example.es", true},
        {"a@.b", true},  // a dot right after the "@" passes
        {"z@b.c", true},
        {"1ana@example.com", false},
        {"_ana@example.com", false},
        {" ana@example.com", false},
        {"ana@example.", false},
        {"ana.example@com", false},
        {"ana@examplecom", false},
        {"anaexample.com", false},
        {"ñana@example.com", false},
        {"", false},
    };
    for (const auto& [mail, valido] : casos) {
        EXPECT_EQ(Utilidades::isValidEmailAddress(mail), valido) << mail;
        EXPECT_EQ(Utilidades::isValidEmailAddress(std::string(mail)), valido) << mail;
    }
    // The cast picks the pointer overload. Null must not reach the std::string one, since building
    // a string from null is undefined.
    EXPECT_FALSE(Utilidades::isValidEmailAddress(static_cast<const char*>(nullptr)));
}

TEST(Trim, RemovesOnlySpacesAtBothEndsInPlace) {
    // Tabs and line ends are kept, and they shield what lies behind them: "\tnombre " loses its
    // last space but keeps the tab.
    const std::pair<const char*, const char*> casos[] = {
        {"  nombre  ", "nombre"}, {"nombre", "nombre"},     {"   ", ""}, {"", ""}, {"\tnombre ", "\tnombre"},
        {" a b ", "a b"},         {"nombre\n", "nombre\n"}, {" x", "x"},
    };
    for (const auto& [entrada, salida] : casos) {
        // A fresh copy, because trim changes the string it is given.
        std::string texto = entrada;
        std::string& devuelto = Utilidades::trim(texto);
        EXPECT_EQ(texto, salida) << '"' << entrada << '"';
        // The result is the argument itself, not a copy, so it must not outlive that string.
        EXPECT_EQ(&devuelto, &texto);
        // A temporary cannot bind to a plain std::string&, so this line covers the call form that
        // accepts one.
        EXPECT_EQ(Utilidades::trim(std::string(entrada)), salida);
    }
}

TEST(Split, PiecesBetweenSeparators) {
    using Piezas = std::vector<std::string>;
    // conVacios tells whether empty pieces are kept, and piezas is the exact list expected, in
    // order.
    struct Caso {
        const char* texto;
        const char* separador;
        bool conVacios;
        Piezas piezas;
    };
    // With empty pieces kept, a text with n separators gives n + 1 pieces: "a/b/" gives "a", "b"
    // and "". A longer separator is matched as a whole, so the "::::" in the "uno" rows is two
    // separators with one empty piece between them. An empty separator cuts nothing and gives back
    // the text as one piece, even an empty text with empty pieces unwanted, whereas "" cut by "/"
    // then gives no pieces.
    const Caso casos[] = {
        {"a/b/c", "/", false, {"a", "b", "c"}},
        {"a//c", "/", false, {"a", "c"}},
        {"a//c", "/", true, {"a", "", "c"}},
        {"a/b/", "/", false, {"a", "b"}},
        {"a/b/", "/", true, {"a", "b", ""}},
        {"/a", "/", true, {"", "a"}},
        {"/a", "/", false, {"a"}},
        {"abc", "/", false, {"abc"}},
        {"", "/", false, {}},
        {"", "/", true, {""}},
        {"a/b", "", false, {"a/b"}},
        {"", "", false, {""}},
        {"uno::dos::::tres", "::", false, {"uno", "dos", "tres"}},
        {"uno::dos::::tres", "::", true, {"uno", "dos", "", "tres"}},
        {"https://graph/123/picture", "/", false, {"https:", "graph", "123", "picture"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << '"' << c.texto << "\" by \"" << c.separador << '"' << c.conVacios);
        EXPECT_EQ(Utilidades::split(c.texto, c.separador, c.conVacios), c.piezas);
    }
}

// A match id opens its match screen, which asks for its match; an empty id opens the main screen.
TEST(Notificacion, AMatchIdOpensItsMatchScreenAndAnEmptyIdTheMainScreen) {
    test::Harness h;
    const auto http = test::ScriptedHttp::install();
    eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    Utilidades::irPantallaNotificacion("42");
    h.step();
    ASSERT_NE(test::partidaAbierta("42"), nullptr);
    // The test has answered no request, so the screen is still in its loading state.
    EXPECT_TRUE(test::partidaAbierta("42")->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(test::texto(http->at(0), "idPartida"), "42");
    EXPECT_EQ(test::texto(http->at(0), "accion"), "info_partida");

    // From here inicial holds the match's scene, so the inequality further down proves that the
    // second call replaced that one.
    inicial = h.scene();
    Utilidades::irPantallaNotificacion("");
    h.step();
    EXPECT_NE(h.scene(), inicial);
    EXPECT_NE(h.find([](eng::Node* n) { return eng::nodeCast<PantallaPrincipal>(n) != nullptr; }), nullptr);
}

TEST(Analitica, AnEventIsTheTrackMessageWithItsName) {
    auto java = test::ScriptedJava::install();
    Utilidades::trackGoogleAnalytics("PUNTUAR APP MAS TARDE");
    // Exactly one message is required first, so the last one read below is the one this call sent.
    ASSERT_EQ(java->count("trackGoogleAnalytics"), 1u);
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params,
              eng::Value(eng::ValueMap{{"myId", "PUNTUAR APP MAS TARDE"}}));
}

}  // namespace
