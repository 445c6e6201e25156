// The variant value's typed readers: conversions between types, and no throw on a wrong type.
#include "engine/resources/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using eng::Value;

// Reads values through every typed reader and compares the results. A reader never fails: a wrong
// type, a missing entry or an unreadable text gives false, 0, an empty text, an empty container or
// a null value.
TEST(Value, ReadersConvertBetweenScalarTypes) {
    struct Case {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    // Texts are read as numbers from their leading part, so "12abc" is 12 and "abc" is 0. As a
    // bool a text is false only when it is "", "0" or "false" here, so "abc" is true although its
    // number is 0. Doubles lose their fraction towards zero (-2.9 gives -2), but 0.1 is still
    // true.
    const Case cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(42), true, 42, 42.0, "42"},
        {Value(-7), true, -7, -7.0, "-7"},
        {Value(0), false, 0, 0.0, "0"},
        {Value(2.5), true, 2, 2.5, "2.5"},
        {Value(-2.9), true, -2, -2.9, "-2.9"},
        {Value(0.1), true, 0, 0.1, "0.1"},
        {Value("12abc"), true, 12, 12.0, "12abc"},
        {Value("  -5"), true, -5, -5.0, "  -5"},
        {Value("abc"), true, 0, 0.0, "abc"},
        {Value(""), false, 0, 0.0, ""},
        {Value("0"), false, 0, 0.0, "0"},
        {Value("false"), false, 0, 0.0, "false"},
        {Value(eng::ValueVector{Value(1)}), false, 0, 0.0, ""},
        {Value(eng::ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, OutOfRangeNumbersClampInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(Value("99999999999999999999999").asInt(), kMax);
    EXPECT_EQ(Value("-99999999999999999999999").asInt(), kMin);
    // Past the int maximum of 2147483647, so the narrow reader clamps while the 64-bit one below
    // keeps the number.
    EXPECT_EQ(Value(int64_t{5000000000}).asInt(), kMax);
    EXPECT_EQ(Value(int64_t{5000000000}).asInt64(), 5000000000);
    EXPECT_EQ(Value(1e300).asInt(), kMax);
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(1e300).asString(), "1e+300");
    // All 17 digits are needed to read back the same double, while 0.1 above stays short.
    EXPECT_EQ(Value(0.30000000000000004).asString(), "0.30000000000000004");
}

TEST(Value, ContainersAndLookupsNeverThrow) {
    const Value map(eng::ValueMap{{"list", Value(eng::ValueVector{Value("x"), Value(3)})}, {"n", Value(1)}});
    EXPECT_EQ(map.type(), Value::Type::Map);
    EXPECT_EQ(map["list"][0].asString(), "x");
    EXPECT_EQ(map["list"][1].asInt(), 3);
    EXPECT_TRUE(map["list"][2].isNull());
    // A failed lookup yields a null value that can be indexed again, so chains need no checks
    // between steps.
    EXPECT_TRUE(map["absent"]["deeper"].isNull());
    EXPECT_TRUE(map["n"]["x"].isNull());
    EXPECT_TRUE(map[0].isNull());
    EXPECT_TRUE(map["n"].asVector().empty());
    EXPECT_TRUE(Value("text").asMap().empty());
    EXPECT_EQ(map.asMap().size(), 2u);
    // The order in which entries are given does not matter to equality.
    EXPECT_EQ(map, Value(eng::ValueMap{{"n", Value(1)}, {"list", Value(eng::ValueVector{"x", 3})}}));
    // Equality compares types too, even where both values read as the same number.
    EXPECT_FALSE(Value(1) == Value(1.0));
}

}  // namespace
