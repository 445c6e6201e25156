// JSON text to and from Values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/JsonValue.h"

namespace {

using eng::Value;

// Goes from text to Value, checks each kind by its accessor, then writes the Value and parses that
// output again, so reader and writer are checked against each other as well as against fixed text.
TEST(JsonValue, ReadsEveryKindAndWritesItBackCompact) {
    const char* text = R"({"a":[1,-2,3.5,true,false,null,"x\u00f1\n"],"b":{"c":{}},"big":9223372036854775807,)"
                       R"("huge":18446744073709551615,"neg":-9223372036854775808})";
    bool ok = false;
    const Value v = eng::json::parse(text, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v["a"][0], Value(1));
    EXPECT_EQ(v["a"][1], Value(-2));
    EXPECT_EQ(v["a"][2], Value(3.5));
    EXPECT_EQ(v["a"][3], Value(true));
    EXPECT_TRUE(v["a"][5].isNull());
    EXPECT_EQ(v["a"][6], Value("x\xc3\xb1\n"));
    EXPECT_EQ(v["b"]["c"], Value(eng::ValueMap{}));
    EXPECT_EQ(v["big"].asInt64(), INT64_MAX);
    // 18446744073709551615 is 2^64 - 1, above INT64_MAX, so it is held as a Double, which rounds
    // it to 2^64.
    EXPECT_EQ(v["huge"].type(), Value::Type::Double);
    EXPECT_EQ(v["neg"].asInt64(), INT64_MIN);
    EXPECT_EQ(eng::json::write(v),
              "{\"a\":[1,-2,3.5,true,false,null,\"x\xc3\xb1\\n\"],\"b\":{\"c\":{}},\"big\":9223372036854775807,"
              "\"huge\":18446744073709553000.0,\"neg\":-9223372036854775808}");
    EXPECT_EQ(eng::json::parse(eng::json::write(v)), v);
}

TEST(JsonValue, TheFirstOfRepeatedMembersCounts) {
    EXPECT_EQ(eng::json::parse(R"({"k":1,"k":2})")["k"], Value(1));
}

TEST(JsonValue, TextsKeepEveryByte) {
    std::string bytes;
    // Covers NUL, quotes, control characters and bytes from 0x80 up, which in this order are not
    // valid UTF-8.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const Value v(eng::ValueMap{{bytes, Value(bytes)}});
    const Value back = eng::json::parse(eng::json::write(v));
    EXPECT_EQ(back, v);
}

TEST(JsonValue, NonFiniteDoublesAreWrittenAsNull) {
    // JSON has no notation for NaN or infinity; the finite neighbour must stay as it is.
    EXPECT_EQ(eng::json::write(Value(eng::ValueVector{Value(std::nan("")), Value(INFINITY), Value(1)})),
              "[null,null,1]");
}

TEST(JsonValue, MalformedOrTooDeepTextGivesNullAndALogLine) {
    // Balanced and well formed, so only its depth of 300 can make it fail.
    std::string deep(300, '[');
    deep += std::string(300, ']');
    std::string veryDeep(200000, '[');
    eng::LogSink::instance().capture(true, true);
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes: "\0"s has length 1, where a plain literal would convert to
    // an empty string.
    for (const std::string& text : {""s, "{"s, "[1,]"s, "{} x"s, "{'a':1}"s, "nul"s, deep, veryDeep,
                                    // The reader stops at a NUL byte: what follows must not pass unseen.
                                    "{\"a\":1}\0xyz"s, "{\"a\":1}\0"s, "[1]\0]"s, "\0"s, "{\"a\":\"b\0\"}"s}) {
        // Without this, a line logged for an earlier text would satisfy the check below.
        eng::LogSink::instance().clear();
        bool ok = true;
        EXPECT_TRUE(eng::json::parse(text, &ok).isNull()) << text.substr(0, 20);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(eng::LogSink::instance().contains("JSON text is malformed"));
    }
    // A parsed null and a failure return the same Value; only ok tells them apart.
    bool ok = false;
    EXPECT_TRUE(eng::json::parse("null", &ok).isNull());
    EXPECT_TRUE(ok);
}

// Numbers as the writer writes them read back as the same double and are written as the same text, among them
// large and small ones that a fast, approximate reading gets wrong in the last digit.
TEST(JsonValue, NumbersReadAndWrittenAgainAreTheSameText) {
    // Includes the largest finite double, the smallest positive one (5e-324) and both int64
    // limits.
    for (const char* number : {"5.409760742964738e124", "1.917377330098547e208", "1.7161392603081718e277",
                               "123456789012345680000.0", "1.3927926388013963e-143", "2.1805483275354614e-35",
                               "1.7976931348623157e308", "5e-324", "0.1", "-2.3415751315075087e-198",
                               "9223372036854775807", "-9223372036854775808", "18446744073709553000.0"}) {
        const std::string text = std::string("[") + number + "]";
        bool ok = false;
        const Value v = eng::json::parse(text, &ok);
        ASSERT_TRUE(ok) << number;
        EXPECT_EQ(eng::json::write(v), text);
    }
}

}  // namespace
