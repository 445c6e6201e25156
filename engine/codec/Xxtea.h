// The XXTEA block cipher (corrected Block TEA) over little-endian 32-bit words, with a 128-bit key.
// No framing: callers decide how lengths are carried.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace eng::xxtea {

using Key = std::array<uint32_t, 4>;

// Enciphers / deciphers in place; blocks of fewer than 2 words are left as they are.
void encrypt(std::vector<uint32_t>& words, const Key& key);
void decrypt(std::vector<uint32_t>& words, const Key& key);

// The key from up to 16 bytes of text (little-endian words, zero-padded).
Key keyFromBytes(const std::string& bytes);

}  // namespace eng::xxtea
