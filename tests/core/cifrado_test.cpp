// The local store's cipher against known answers, its framing limits, and the key setting.
#include <gtest/gtest.h>

#include "core/Utilidades.h"
#include "engine/base/Reset.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Xxtea.h"

namespace {

// Differs from the default key within its first 16 bytes, the part that counts; a difference
// further on would make both keys equal to the cipher.
constexpr const char* kOtraClave = "Zz9yXw8Vu7Ts6Rq5Po4Nm3Lk2Ji1HgFe";

// One text with its enciphered form under each of two keys, so that every case checks both
// directions and the choice of key.
struct Vector {
    const char* texto;
    const char* conClave;      // enciphered with the default key
    const char* conOtraClave;  // enciphered with kOtraClave
};

// Computed with the npm package xxtea-node 1.1.5 (encryptToString: XXTEA over the bytes with the length word
// appended, then Base64), run with node.
const Vector kVectores[] = {
    {"true", "ajKOab1RWpc=", "AE18JP2PBcM="},
    {"false", "ohn2VFMGr95TPB6e", "cRUfb3TvTyic/4bW"},
    {"-1", "9FEI3GJFeHk=", "pd94QzVS9AI="},
    {"0", "wpV+/qcGAHk=", "8n2f/ou6r5E="},
    {"50", "+Gr+KLy5KMY=", "ykJzht5l/n0="},
    {"abcd", "rUYvBk6UxeI=", "H3+hUkLoEQM="},
    {"abcde", "8eqNbsI2cXJeoP7q", "w8U0W+KjWLpSBQfx"},
    {"BD_LOCAL_ID_USUARIO", "3XzNgD7Bp5w/CxKbSaUP7NHAD6e68H2P", "cUuitS4wOBXyxEBV7chMcbnfo0Fl4Uvb"},
    {"BD_LOCAL_MOSTRAR_PUBLICIDAD",
     "Dx3kiXMDHXTPbHqNscCdCqd7H4enNGC18W4Z8QEZAVc=", "76/3VzPY+nzAm5rO6zK/Myoivy0guMkNEINeEJqERek="},
    {"bd_local_id_usuario", "ASUwflaq4/Yo4Vn3JGhE1ktF6XesIAjW", "oOYZBdXfNGEEuyCLOjnLjdWzbGQ+WocN"},
    {"\xc3\xb1"
     "and\xc3\xba",
     "awA36aV+fmKtpK6K", "rdqShG0x56mEcJ0D"},
    {R"({"accion":"toma_jugada","idUsuario":"17","idPartida":"123","segundos":"42","version":"2"})",
     "TdjwzznKXi+p9sYS2oNqKKDAFrXJH6ntH8rjAoN7jLHtAW+rSgZtEq7w14vha02a3aWjvA2YVNnjabRUgE04fO+"
     "X1gmnTrPjbjIcVg0vJMEmV2"
     "sWhIb2hVbZJ01diy+U",
     "CM81GpiCQXIW+yclsiV04THnP3BYDxT4CPUm6Kb/DvyCsSjdli3JoO/"
     "mNzb0ml3Bp1PJkp6111oEXuOyefyNxgUpdAeRPViQA29wxS2SfoOCS"
     "QGJiOLNdSstJXgqNmA8"},
};

// Comparing against fixed answers is stronger than a round trip, which would still succeed if both
// directions changed together and stored entries became unreadable.
TEST(Cifrado, KnownAnswersWithTheDefaultAndAnotherKey) {
    EXPECT_EQ(Utilidades::claveCifrado(), "Rb7nTq3LwXe5Jm9PzK2cFh4Gy8Ds1NvA");
    for (const auto& v : kVectores) {
        SCOPED_TRACE(v.texto);
        EXPECT_EQ(Utilidades::encriptar(v.texto), v.conClave);
        EXPECT_EQ(Utilidades::desencriptar(v.conClave), v.texto);
        EXPECT_EQ(Utilidades::encriptar(v.texto, kOtraClave), v.conOtraClave);
        EXPECT_EQ(Utilidades::desencriptar(v.conOtraClave, kOtraClave), v.texto);
    }
}

// The cipher has no signature to check. A wrong key shows because the length word deciphers to a
// number outside its range, so the result is empty instead of garbage.
TEST(Cifrado, AValueDecipheredWithAWrongKeyReadsAsEmpty) {
    for (const auto& v : kVectores) {
        EXPECT_EQ(Utilidades::desencriptar(v.conOtraClave), "") << v.texto;
        EXPECT_EQ(Utilidades::desencriptar(v.conClave, kOtraClave), "") << v.texto;
    }
}

// "abcd" fills one word and gets a length word, 8 bytes; "abcde" needs two and gives 12; the nine
// bytes of "abcdefghi" need three and give 16.
TEST(Cifrado, BlockSizesFollowTheLength) {
    // One data word per 4 bytes (the last zero-padded) and the length word.
    const std::pair<std::string, size_t> casos[] = {{"t", 8},      {"true", 8},      {"abcd", 8},
                                                    {"abcde", 12}, {"abcdefgh", 12}, {"abcdefghi", 16}};
    for (const auto& [texto, bytes] : casos) {
        const std::string cifrado = Utilidades::encriptar(texto);
        EXPECT_EQ(eng::base64::decode(cifrado)->size(), bytes) << texto;
        EXPECT_EQ(Utilidades::desencriptar(cifrado), texto);
    }
    // The 8 bytes become 12 characters, since Base64 writes every started group of 3 bytes as 4
    // characters.
    EXPECT_EQ(Utilidades::encriptar("true").size(), 12u);
}

TEST(Cifrado, EmptyTextBothWaysAndTextsUpToTheirFirstNul) {
    EXPECT_EQ(Utilidades::encriptar(""), "");
    EXPECT_EQ(Utilidades::desencriptar(""), "");
    // "ab\0cd" from the same package: tJ54nGmnzcKtJA7q.
    EXPECT_EQ(Utilidades::encriptar(std::string("ab\0cd", 5)), "tJ54nGmnzcKtJA7q");
    // All five bytes were enciphered, but the text read back ends at the NUL, so the store cannot
    // carry binary data.
    EXPECT_EQ(Utilidades::desencriptar("tJ54nGmnzcKtJA7q"), "ab");
}

// Two cases are the known answer for "true", once without its padding and once with a line break
// after it: near misses are refused too. Others are valid Base64 but decode to data that is too
// short or whose length word does not fit.
TEST(Cifrado, WhatDoesNotDecipherGivesEmptyText) {
    for (const char* malo : {"AAAA", "AAAAAA==", "QUJDRA==", "not base64!", "ajKOab1RWpc", "ajKOab1RWpc=\n",
                             "AAAAAAAAAAA=", "AAAAAAAAAAAAAAAA", "QUJDREVGR0g="})
        EXPECT_EQ(Utilidades::desencriptar(malo), "") << malo;
}

// Blocks built by hand: with N words the length word must lie in 4N - 7 .. 4N - 4.
TEST(Cifrado, TheLengthWordMustEndInTheLastDataWord) {
    const auto clave = eng::xxtea::keyFromBytes(Utilidades::CLAVE_CIFRADO_POR_DEFECTO);
    // Takes the words by value because encrypt works in place, so the caller's list stays as it
    // was.
    const auto bloque = [&](std::vector<uint32_t> palabras) {
        eng::xxtea::encrypt(palabras, clave);
        return eng::base64::encode(eng::xxtea::bytesFromWords(palabras));
    };
    // The words hold their bytes in little-endian order: 0x61, the "a", is the lowest byte of the
    // first one.
    const uint32_t abcd = 0x64636261, efgh = 0x68676665;
    // Three words allow lengths from 5 to 8. A length of 4 would leave the second data word
    // unused, and 9 would reach past the data; both are refused below.
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, efgh, 5})), "abcde");
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, efgh, 8})), "abcdefgh");
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, efgh, 4})), "");
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, efgh, 9})), "");
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, 0})), "");
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, 1})), "a");
    // The largest word checks that the range test does not wrap around and let a huge length
    // through.
    EXPECT_EQ(Utilidades::desencriptar(bloque({abcd, 0xFFFFFFFF})), "");
    // Data that is not a whole number of words is zero-padded before deciphering.
    std::vector<uint32_t> palabras{abcd, 4};
    eng::xxtea::encrypt(palabras, clave);
    EXPECT_EQ(Utilidades::desencriptar(eng::base64::encode(eng::xxtea::bytesFromWords(palabras).substr(0, 7))),
              "");
}

TEST(Cifrado, TheKeyIsASettingOfWhichSixteenBytesCount) {
    Utilidades::setClaveCifrado(kOtraClave);
    EXPECT_EQ(Utilidades::encriptar("true"), "AE18JP2PBcM=");
    EXPECT_EQ(Utilidades::desencriptar("ajKOab1RWpc="), "");
    // The first 16 bytes are those of the default key and the rest is ignored, so the known answer
    // for "true" comes back.
    Utilidades::setClaveCifrado("Rb7nTq3LwXe5Jm9P and anything after");
    EXPECT_EQ(Utilidades::encriptar("true"), "ajKOab1RWpc=");
    EXPECT_EQ(Utilidades::encriptar("true", "Rb7nTq3LwXe5Jm9P"), "ajKOab1RWpc=");
    // The key outlives a single test, so the reset hook has to restore it or later tests would
    // read the store with the wrong one.
    eng::runResetHooks();
    EXPECT_EQ(Utilidades::claveCifrado(), Utilidades::CLAVE_CIFRADO_POR_DEFECTO);
    EXPECT_EQ(Utilidades::encriptar("true"), "ajKOab1RWpc=");
}

}  // namespace
