// The shared JSON reading rules: numeric text, the nesting bound of parsing, and first occurrences.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/CamposJson.h"

namespace {

// The reader never fails: text without a leading number gives 0, and a number beyond the given
// limits gives the nearer limit.
TEST(CamposJson, NumericTextReadsLeadingDigitsAndSaturates) {
    // A sign counts only directly before a digit, so "- 5" gives 0, while "4 2" stops at the blank
    // and gives 4.
    struct {
        const char* texto;
        int64_t esperado;
    } casos[] = {
        {"42", 42},         {" \t\n42x", 42}, {"-7", -7},        {"+7", 7},   {"", 0},
        {"abc", 0},         {"- 5", 0},       {"4 2", 4},        {"0009", 9}, {"2147483647", 2147483647},
        {"2147483648", 2147483647},           {"-2147483648", -2147483648LL},
        {"-2147483649", -2147483648LL},       {"99999999999999999999999", 2147483647},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CamposJson::leerEntero(c.texto, std::char_traits<char>::length(c.texto),
                                         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()),
                  c.esperado)
            << c.texto;
    const int64_t max64 = std::numeric_limits<int64_t>::max();
    const int64_t min64 = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(CamposJson::leerEntero("9223372036854775807", 19, min64, max64), max64);
    // One above the largest value. The limit has to be noticed before the digit is added, as the
    // sum would overflow the 64 bits.
    EXPECT_EQ(CamposJson::leerEntero("9223372036854775808", 19, min64, max64), max64);
    // The smallest value has a magnitude one larger than the largest, so it cannot be read as a
    // positive number and negated afterwards.
    EXPECT_EQ(CamposJson::leerEntero("-9223372036854775808", 20, min64, max64), min64);
    EXPECT_EQ(CamposJson::leerEntero("-99999999999999999999", 21, min64, max64), min64);
    // The length bounds the read, whatever follows.
    EXPECT_EQ(CamposJson::leerEntero("12345", 2, min64, max64), 12);
}

TEST(CamposJson, ParsingIsBoundedInDepthAndKeepsTheDocumentOnFailure) {
    rapidjson::Document d;
    ASSERT_TRUE(CamposJson::analizar(d, R"({"a":1})"));
    // Arrays nested exactly to the limit, which must still parse; the extra pair of brackets added
    // below is the first depth refused.
    const std::string hondo = std::string(CamposJson::PROFUNDIDAD_MAXIMA, '[') +
                              std::string(CamposJson::PROFUNDIDAD_MAXIMA, ']');
    rapidjson::Document otro;
    EXPECT_TRUE(CamposJson::analizar(otro, hondo.c_str()));
    EXPECT_FALSE(CamposJson::analizar(d, ("[" + hondo + "]").c_str()));
    EXPECT_FALSE(CamposJson::analizar(d, nullptr));
    EXPECT_FALSE(CamposJson::analizar(d, "{\"a\":2,}"));
    EXPECT_FALSE(CamposJson::analizar(d, "NaN"));
    // After four failed attempts d still holds its first content, so a caller may reuse a document
    // without losing it to a bad answer.
    EXPECT_EQ(CamposJson::escribir(d), R"({"a":1})");
}

TEST(CamposJson, MembersAreFoundByExactNameAtTheirFirstOccurrence) {
    rapidjson::Document d;
    ASSERT_TRUE(CamposJson::analizar(d, R"({"Ronda":1,"ronda":2,"ronda":3,"vacio":null})"));
    // "Ronda" differs in case and is passed over; of the two exact matches the first counts, which
    // gives 2 and not 3.
    EXPECT_EQ(CamposJson::numero(CamposJson::miembro(d, "ronda"), -1), 2);
    // A null member is reported as if it were missing. Only tieneMiembro, on the next line, tells
    // the two apart.
    EXPECT_EQ(CamposJson::miembro(d, "vacio"), nullptr);
    EXPECT_TRUE(CamposJson::tieneMiembro(d, "vacio"));
    EXPECT_EQ(CamposJson::miembro(d["ronda"], "x"), nullptr);  // no object: nothing to find
    // "ronda" holds a number, not an array, and asking for its element must give a null value
    // instead of failing.
    EXPECT_EQ(CamposJson::elemento(d, "ronda", 0).IsNull(), true);
}

}  // namespace
