// XXTEA as published by Wheeler and Needham (1998): delta 0x9E3779B9, 6 + 52 / n cycles.
#include "engine/codec/Xxtea.h"

namespace eng::xxtea {

namespace {

// Mixes every word of a block with its two neighbours, treating the block as a ring, over a number
// of rounds that depends on its length. Encryption walks the words upwards and decryption retraces
// the same steps backwards, both in place and both through one mixing function. The helpers turn
// byte strings into words and back, and build the key from the same conversion.
constexpr uint32_t kDelta = 0x9E3779B9u;

inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& key) {
    // The key word is picked by position and round together: p & 3 and e both lie in 0..3, so
    // their XOR stays within the four key words.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

}  // namespace

void encrypt(std::vector<uint32_t>& v, const Key& key) {
    const size_t n = v.size();
    if (n < 2) return;
    uint32_t z = v[n - 1];
    uint32_t sum = 0;
    // Short blocks get more rounds: 2 words take 6 + 26 = 32, and from 53 words on the division
    // gives 0 and leaves 6.
    for (size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += mix(sum, y, z, p, e, key);
        }
        // The ring closes here: p is n - 1 after the loop, and the last word's right neighbour is
        // v[0], already changed in this round.
        const uint32_t y = v[0];
        z = v[n - 1] += mix(sum, y, z, p, e, key);
    }
}

void decrypt(std::vector<uint32_t>& v, const Key& key) {
    const size_t n = v.size();
    if (n < 2) return;
    const auto rounds = static_cast<uint32_t>(6 + 52 / n);
    // Starts from the sum encryption ended with; the product wraps modulo 2^32 just as the
    // repeated additions do.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    for (uint32_t r = 0; r < rounds; ++r) {
        const uint32_t e = (sum >> 2) & 3;
        size_t p = n - 1;
        // Going downwards, y is a word already restored and z one still enciphered in this round,
        // the same pair encryption used at p. Another order would not undo it.
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(sum, y, z, p, e, key);
        sum -= kDelta;
    }
}

Key keyFromBytes(std::string_view bytes) {
    Key key{};
    // The cut to 16 bytes limits the result to four words, so the loop below stays inside the key.
    const auto words = wordsFromBytes(bytes.substr(0, 16));
    for (size_t i = 0; i < words.size(); ++i) key[i] = words[i];
    return key;
}

std::vector<uint32_t> wordsFromBytes(std::string_view bytes) {
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i >> 2] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << ((i & 3) * 8);
    return words;
}

std::string bytesFromWords(const std::vector<uint32_t>& words) {
    // Padding is kept: 5 bytes turned into 2 words come back as 8 bytes, the last three zero.
    std::string bytes(words.size() * 4, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((words[i >> 2] >> ((i & 3) * 8)) & 0xFF);
    return bytes;
}

}  // namespace eng::xxtea
