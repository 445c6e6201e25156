// UTF-8 text: what counts as well formed, replacement of bad bytes, and cutting by code points.
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

namespace {

namespace utf8 = eng::utf8;

// Runs raw byte strings through validation, repair and counting, then cuts text from either end.
// The three operations of the table must agree: repaired text is valid, and the count of bad text
// equals the number of code points in its repaired form.
TEST(Utf8, WellFormedAndBadSequences) {
    struct Case {
        std::string text;
        bool valid;
        std::string sanitized;
        size_t codePoints;
    };
    // U+FFFD in UTF-8. One stands for each bad byte, not for each bad sequence: the cut "\xE2\x82"
    // in the last row gives two, and with the \xFF before it three.
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<Case> cases = {
        {"", true, "", 0},
        {"hola", true, "hola", 4},
        {"ca\xC3\xB1\xC3\xB3n", true, "ca\xC3\xB1\xC3\xB3n", 5},                    // cañón
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", true, "\xE2\x82\xAC\xF0\x9F\x98\x80", 2},  // € and an emoji
        {"a\x80z", false, "a" + r + "z", 3},                                        // stray continuation
        {"\xC3", false, r, 1},                                                      // cut sequence
        {"\xC0\xAF", false, r + r, 2},                                              // overlong
        {"\xED\xA0\x80", false, r + r + r, 3},                                      // surrogate
        {"\xF4\x90\x80\x80", false, r + r + r + r, 4},                              // past U+10FFFF
        {"\xFF\xE2\x82", false, r + r + r, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sanitized);
        EXPECT_EQ(utf8::isValid(c.text), c.valid);
        EXPECT_EQ(utf8::sanitize(c.text), c.sanitized);
        EXPECT_TRUE(utf8::isValid(utf8::sanitize(c.text)));
        EXPECT_EQ(utf8::countCodePoints(c.text), c.codePoints);
    }
}

TEST(Utf8, CutsByCodePointsNeverInsideOne) {
    // Code points of 1, 2, 3 and 4 bytes, so the first three take 6 bytes and dropping two leaves
    // the text from byte 3.
    const std::string text = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ñ € emoji
    EXPECT_EQ(utf8::firstCodePoints(text, 0), "");
    EXPECT_EQ(utf8::firstCodePoints(text, 2), "a\xC3\xB1");
    EXPECT_EQ(utf8::firstCodePoints(text, 3), "a\xC3\xB1\xE2\x82\xAC");
    // Asking for more than the four there are returns the whole text.
    EXPECT_EQ(utf8::firstCodePoints(text, 10), text);
    EXPECT_EQ(utf8::dropFirst(text), text.substr(1));
    EXPECT_EQ(utf8::dropFirst(utf8::dropFirst(text)), text.substr(3));

    std::string s = text;
    std::vector<std::string> seen;
    while (!s.empty()) {
        utf8::popBack(s);
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a\xC3\xB1\xE2\x82\xAC", "a\xC3\xB1", "a", ""}));
    // The stray last byte is removed by itself; the ñ before it stays whole and goes in one piece
    // on the next call.
    std::string bad = "x\xC3\xB1\x80";
    utf8::popBack(bad);
    EXPECT_EQ(bad, "x\xC3\xB1");
    utf8::popBack(bad);
    EXPECT_EQ(bad, "x");
}

}  // namespace
