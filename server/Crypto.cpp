// Hashing and random numbers through OpenSSL.
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace srv {

namespace {

// Turns passwords into self-describing texts and checks them, and makes tokens, digests and random
// numbers. `hashPassword` draws a salt, derives a key and joins scheme, iteration count, salt and
// key with `$`; `verifyPassword` splits such a text, derives again with the salt and count found
// in it, and compares. Keys, salts, tokens and digests are written as lowercase hex. Nothing is
// shared between calls, and a failing OpenSSL call throws std::runtime_error.
constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::vector<unsigned char> randomBytes(size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

std::string hex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

// Takes only lowercase digits, as `hex` writes them, so `AB` is refused. On false, `out` may hold
// the bytes read so far.
bool unhex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2) return false;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

std::vector<unsigned char> derive(const std::string& password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> key(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes, key.data()) != 1)
        throw std::runtime_error("key derivation failed");
    return key;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // With no separator left `end` is npos, and `substr` cuts the huge count at the end of the
        // text. Empty parts are kept, so `a$$b` gives three.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::string hashPassword(const std::string& password, int iterations) {
    const auto salt = randomBytes(kSaltBytes);
    const auto key = derive(password, salt, iterations);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + hex(salt.data(), salt.size()) + "$" +
           hex(key.data(), key.size());
}

bool verifyPassword(const std::string& password, const std::string& stored) {
    const auto parts = split(stored, '$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    int iterations = 0;
    for (char c : parts[1]) {
        // The limit is tested before the multiplication, so the count ends at 100,000,009 at most
        // and cannot overflow an int. An empty field leaves 0, refused below.
        if (c < '0' || c > '9' || iterations > 10'000'000) return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt, expected;
    // The length must be `kHashBytes`, since the comparison below reads that many bytes from both
    // sides.
    if (iterations < 1 || !unhex(parts[2], salt) || !unhex(parts[3], expected) || expected.size() != kHashBytes)
        return false;
    const auto key = derive(password, salt, iterations);
    return CRYPTO_memcmp(key.data(), expected.data(), kHashBytes) == 0;
}

std::string newToken() {
    const auto bytes = randomBytes(32);
    return hex(bytes.data(), bytes.size());
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return hex(digest, size);
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
    // Digests of both, so that the comparison does not depend on where the texts differ nor on their lengths.
    const std::string da = sha256Hex(a), db = sha256Hex(b);
    // Both texts are 64 hex digits, so one size serves for both.
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

int randomBetween(int low, int high) {
    if (high <= low) return low;
    const auto bytes = randomBytes(4);
    uint32_t value = 0;
    for (unsigned char b : bytes) value = value * 256 + b;
    // The remainder brings the 32-bit value into the range: for 10 and 9999 the span is 9990, and
    // a value of 10000 gives 10 + 10 = 20. The span is computed as an int, so it must fit in one.
    return low + static_cast<int>(value % static_cast<uint32_t>(high - low + 1));
}

}  // namespace srv
