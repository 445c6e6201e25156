// The XXTEA block cipher (corrected Block TEA) over little-endian 32-bit words, with a 128-bit key.
// No framing: callers decide how lengths are carried. Bytes and words convert little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::xxtea {

using Key = std::array<uint32_t, 4>;

// Enciphers / deciphers in place; blocks of fewer than 2 words are left as they are.
void encrypt(std::vector<uint32_t>& words, const Key& key);
void decrypt(std::vector<uint32_t>& words, const Key& key);

// The key from the first 16 bytes of text (little-endian words, zero-padded when shorter).
Key keyFromBytes(std::string_view bytes);

// Bytes to little-endian words, the last one padded with zero bytes; and words back to 4 bytes each.
std::vector<uint32_t> wordsFromBytes(std::string_view bytes);
std::string bytesFromWords(const std::vector<uint32_t>& words);

}  // namespace eng::xxtea
