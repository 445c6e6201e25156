// The bridge's wire texts: what is written, and which texts are read as a message.
#include "platform/Wire.h"

#include <gtest/gtest.h>

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Sends values through encode and decode and expects them back unchanged, then gives decode
// hand-written texts to settle which ones it refuses. The decoded result is tested as a boolean
// before its name and params are read, so a refused text ends the test there.
TEST(Wire, EncodedMessagesDecodeToTheSameNameAndValue) {
    const Value valores[] = {
        Value(),
        Value(ValueMap{{"ordenPublicidad", "3"}}),
        Value(ValueMap{{"amigos", ValueVector{Value(ValueMap{{"id", "1"}, {"name", "Ána \"A\""}})}}}),
        Value(ValueMap{{"tiempo", 86400}, {"terminado", false}, {"x", 0.25}}),
    };
    for (const Value& valor : valores) {
        const std::string texto = platform::wire::encode("nombre", valor);
        const auto mensaje = platform::wire::decode(texto);
        ASSERT_TRUE(mensaje) << texto;
        EXPECT_EQ(mensaje->name, "nombre");
        EXPECT_EQ(mensaje->params, valor) << texto;
    }
}

TEST(Wire, OnlyAnObjectWithATextNameIsAMessage) {
    // The last two differ from a good message only by the missing closing brace and by the text
    // after it, so decode must read the whole text before it accepts.
    const char* malos[] = {
        "",
        "null",
        "[]",
        R"("getUID")",
        "{}",
        R"({"calling_method_name":null})",
        R"({"calling_method_name":1})",
        R"({"calling_method_name":""})",
        R"({"calling_method_name":"getUID")",
        R"({"calling_method_name":"getUID"} trailing)",
    };
    for (const char* texto : malos) EXPECT_FALSE(platform::wire::decode(texto)) << texto;

    // Params may be missing: the message still counts and carries a null value.
    const auto sinParametros = platform::wire::decode(R"({"calling_method_name":"recibirNotificacion"})");
    ASSERT_TRUE(sinParametros);
    EXPECT_TRUE(sinParametros->params.isNull());
    // An unknown member is skipped, and the params may come before the name.
    const auto conMas = platform::wire::decode(
        R"({"otro":1,"calling_method_params":[1],"calling_method_name":"r","calling_method_name":"s"})");
    ASSERT_TRUE(conMas);
    EXPECT_EQ(conMas->name, "r");  // the first of repeated members counts
    EXPECT_EQ(conMas->params, Value(ValueVector{Value(1)}));
}

}  // namespace
