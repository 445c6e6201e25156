// Base64 and XXTEA against known answers, and the decoder's refusal of bad input.
#include <gtest/gtest.h>

#include "engine/codec/Base64.h"
#include "engine/codec/Xxtea.h"

namespace {

// RFC 4648, section 10.
TEST(Base64, Rfc4648Vectors) {
    // Lengths 0 to 6 cover each remainder of a division by three: "foob" leaves one byte over and
    // ends in "==", "fooba" leaves two and ends in "=", "foobar" leaves none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(eng::base64::encode(plain), encoded);
        // Comparing with a filled optional keeps a refusal from passing as an empty result.
        EXPECT_EQ(eng::base64::decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueRoundTripsOnOneLineWithTheStandardAlphabet) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Doubling gives 512 bytes, or 170 groups of three and two bytes over, which is long enough to
    // show any line wrapping. A line break would fail the alphabet check below.
    bytes += bytes;
    const std::string encoded = eng::base64::encode(bytes);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // Bytes 0, 1, 2 split into the six-bit values 0, 0, 4, 2, which are A, A, E, C.
    EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
    // These two bytes give the values 62, 63 and 60, so both symbols that differ in the URL
    // alphabet, + and /, appear.
    EXPECT_EQ(eng::base64::encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(eng::base64::decode(encoded), bytes);
}

TEST(Base64, DecoderRefusesBadInput) {
    // The cases cover wrong lengths, white space, the URL alphabet, and padding that is misplaced,
    // excessive or followed by more data. The last string is four bytes long, so its length is
    // fine and only its characters can get it refused.
    for (const char* bad : {"Zg=", "Zg", "Z", "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_",
                            "Z===", "=Zg=", "Zg==Zg==", "Zm=v", "Zg=a", "Zm9vY$==", "\xc3\xa9\xc3\xa9"}) {
        EXPECT_FALSE(eng::base64::decode(bad).has_value()) << bad;
    }
}

// One known answer: encrypting plain under key gives cipher, which has the same number of words.
struct XxteaVector {
    eng::xxtea::Key key;
    std::vector<uint32_t> plain;
    std::vector<uint32_t> cipher;
};

// Generated with a short Python script written from Wheeler and Needham's published corrected Block TEA
// ("Correction to xtea", 1998), cross-checked against the npm package xxtea-node 1.1.5. The all-zero case is
// the widely published one (ab043705 808c5d57 as bytes).
std::vector<uint32_t> fiftyThreeWords() {
    std::vector<uint32_t> v;
    // Unsigned multiplication wraps modulo 2^32, so the values are the same on every platform: i =
    // 2 gives 5308871522 - 4294967296 = 1013904226. XXTEA runs 6 + 52 / n rounds, and 53 is the
    // first length where the division gives 0, leaving the minimum of 6.
    for (uint32_t i = 0; i < 53; ++i) v.push_back(i * 2654435761u);
    return v;
}

// The local statics are built on the first call, the keys before the table that copies them, and
// last until the program ends, so the returned reference stays valid.
const std::vector<XxteaVector>& xxteaVectors() {
    static const eng::xxtea::Key kKey1{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    static const eng::xxtea::Key kText{0x6E376252, 0x4C337154, 0x35655877, 0x50396D4A};  // "Rb7nTq3LwXe5Jm9P"
    static const std::vector<XxteaVector> vectors = {
        {{0, 0, 0, 0}, {0, 0}, {0x053704AB, 0x575D8C80}},
        {kKey1, {0x01020304, 0x05060708}, {0xCA7919A6, 0xDF0C8668}},
        {kKey1, {0xFFFFFFFF, 0x00000000, 0x80000000}, {0x68B8422A, 0x08308ABD, 0x7E347BD0}},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
         {1, 2, 3, 4, 5},
         {0xFF7A4C8C, 0x44E3383F, 0x2CBA2EC5, 0x2436A841, 0x93A40F8A}},
        {kText,
         {0x00000000, 0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666, 0x77777777,
          0x88888888, 0x99999999, 0xAAAAAAAA, 0xBBBBBBBB},
         {0xC301B1DB, 0xC25197C3, 0x9A7CFD81, 0x0111C31A, 0x033D5010, 0x4BFADE98, 0x5411E61F, 0x773ECFF6,
          0x38916924, 0x97C53129, 0xFA8BEE92, 0xA6E2AA1C}},
        {kText,
         fiftyThreeWords(),
         {0x528DC6B4, 0x55221705, 0x459D021E, 0x9AEF4ECA, 0x972E9E2B, 0x46EEEC8F, 0x30D94414, 0xD399159D,
          0x2829461B, 0x3EE8A190, 0x1B02F78F, 0x0744F387, 0xBD156A66, 0xD6E6EAE0, 0x66BEE574, 0xAAE9B811,
          0x7E6AA591, 0xCAC0D289, 0x6742569D, 0x3C17B3ED, 0xDD060DB4, 0x4ED31D47, 0xDA95CAED, 0xB8AC3397,
          0x76696B18, 0x17E389D2, 0x48D0A8EB, 0xFFB6BA42, 0x344237B3, 0x571632FC, 0x0D2B04B0, 0xF6D9484B,
          0x6F8F85B5, 0xB449C222, 0x595C6C5B, 0x0E56160D, 0x5375C4B0, 0xF7D9F5F8, 0x4A8EB835, 0x081C66A8,
          0x26673C26, 0x68E115BC, 0x7E5A1D6E, 0x8C6C51AF, 0x887C6F3D, 0x09E5BCA6, 0x3EED56A1, 0xC1539234,
          0x2DF2CBE3, 0x247E2BCC, 0xBCD24AE6, 0xA8A07425, 0x65BC42DC}},
    };
    return vectors;
}

TEST(Xxtea, KnownAnswersBothWays) {
    for (const auto& v : xxteaVectors()) {
        // Both calls work in place, so a copy is used and the table stays intact for the
        // comparisons.
        auto words = v.plain;
        eng::xxtea::encrypt(words, v.key);
        EXPECT_EQ(words, v.cipher) << "block of " << v.plain.size() << " words";
        // Decryption starts from the words just produced, not from v.cipher, so a wrong encryption
        // can make this second check fail too.
        eng::xxtea::decrypt(words, v.key);
        EXPECT_EQ(words, v.plain) << "block of " << v.plain.size() << " words";
    }
}

// The cipher mixes each word with its neighbours, so it needs at least two. Shorter blocks come
// back unchanged, and a caller must not expect them to be encrypted.
TEST(Xxtea, BlocksShorterThanTwoWordsAreLeftAlone) {
    std::vector<uint32_t> none;
    std::vector<uint32_t> one{0x12345678};
    eng::xxtea::encrypt(none, {1, 2, 3, 4});
    eng::xxtea::encrypt(one, {1, 2, 3, 4});
    eng::xxtea::decrypt(one, {1, 2, 3, 4});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<uint32_t>{0x12345678});
}

TEST(Xxtea, KeyTakesTheFirstSixteenBytesLittleEndianZeroPadded) {
    // Only half of this 32-character text counts. Its first four bytes, 52 62 37 6E in hex, become
    // 0x6E376252 because the first byte is the lowest.
    EXPECT_EQ(eng::xxtea::keyFromBytes("Rb7nTq3LwXe5Jm9PzK2cFh4Gy8Ds1NvA"),
              (eng::xxtea::Key{0x6E376252, 0x4C337154, 0x35655877, 0x50396D4A}));
    // The fifth byte, 0x65, lands alone in the low end of the second word; the rest is filled with
    // zeros.
    EXPECT_EQ(eng::xxtea::keyFromBytes("abcde"), (eng::xxtea::Key{0x64636261, 0x00000065, 0, 0}));
    EXPECT_EQ(eng::xxtea::keyFromBytes(""), (eng::xxtea::Key{0, 0, 0, 0}));
}

TEST(Xxtea, WordsAndBytesConvertLittleEndian) {
    EXPECT_EQ(eng::xxtea::wordsFromBytes(std::string("\x01\x02\x03\x04\xff", 5)),
              (std::vector<uint32_t>{0x04030201, 0x000000FF}));
    EXPECT_TRUE(eng::xxtea::wordsFromBytes("").empty());
    // Five bytes went in and eight come back, because the padding of the last word is kept. The
    // words do not hold the original length, so a caller who needs it must keep it separately.
    EXPECT_EQ(eng::xxtea::bytesFromWords({0x04030201, 0x000000FF}), std::string("\x01\x02\x03\x04\xff\0\0\0", 8));
}

}  // namespace
