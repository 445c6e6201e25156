// The rounds' letter helpers: whole letters, the first letters, the case rules.
#include <gtest/gtest.h>

#include "match/UtilidadesRonda.h"

namespace {

TEST(UtilidadesRonda, WordsAreCountedAndCutByWholeLetters) {
    const struct {
        const char* palabra;
        std::vector<std::string> letras;
        const char* tres;
    } casos[] = {
        {"sol", {"s", "o", "l"}, "sol"},
        {"ni\xC3\xB1o", {"n", "i", "\xC3\xB1", "o"}, "ni\xC3\xB1"},
        {"\xC3\xA1rbol", {"\xC3\xA1", "r", "b", "o", "l"}, "\xC3\xA1rb"},
        {"u", {"u"}, "u"},
        {"", {}, ""},
        {"a\xB1z", {"a", "\xB1", "z"}, "a\xB1z"},  // a stray byte counts as one
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabra);
        EXPECT_EQ(UtilidadesRonda::letras(c.palabra), c.letras);
        EXPECT_EQ(UtilidadesRonda::primerasLetras(c.palabra, 3), c.tres);
    }
}

TEST(UtilidadesRonda, CapitalsAndSmallLetters) {
    EXPECT_EQ(UtilidadesRonda::mayusculas("espa\xC3\xB1"
                                          "a 1z"),
              "ESPA\xC3\xB1"
              "A 1Z");  // only a to z change
    const struct {
        const char* letra;
        const char* minuscula;
    } casos[] = {{"A", "a"},
                 {"z", "z"},
                 {"\xC3\x91", "\xC3\xB1"},  // Ñ
                 {"\xC3\x81", "\xC3\xA1"},  // Á
                 {"\xC3\x9C", "\xC3\xBC"},  // Ü
                 {"\xC3\x97", "\xC3\x97"},  // the multiplication sign stays
                 {"\xC3\xB1", "\xC3\xB1"},  // ñ stays
                 {"1", "1"}};
    for (const auto& c : casos) EXPECT_EQ(UtilidadesRonda::minuscula(c.letra), c.minuscula) << c.letra;
}

}  // namespace
