// Base64 (RFC 4648, standard alphabet) encoder and a strict decoder.
#include "engine/codec/Base64.h"

#include <array>

namespace eng::base64 {

namespace {

// Converts between raw bytes and text by packing three bytes into 24 bits and cutting those into
// four 6-bit digits, or the other way round. Encoding reads digits from the alphabet, and decoding
// uses a reverse table built from that same alphabet at compile time, so the two cannot drift
// apart.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    // Entries left at -1 mark characters outside the alphabet. '=' is among them, which is how
    // decoding rejects padding in the wrong place.
    for (auto& t : table) t = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = makeReverse();

}  // namespace

std::string encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended and
    // spilling ones into the neighbouring bits.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // For "Man" v is 0x4D616E, whose digits 19, 22, 5 and 46 give "TWFu".
        const uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two leftover bytes are filled up with zero bits and the missing digits become
        // '='. "M" gives 0x4D0000, digits 19 and 16, hence "TQ==".
        const uint32_t v = (at(i) << 16) | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode(std::string_view text) {
    // Empty text passes this test and decodes to an empty string, not to null.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only at the end of the last group: "xx==" or "xxx=".
        const int pad = last ? (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=') : 0;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places count as digit 0 so that the bits keep their positions. In "TQ=x" the
            // last character is not '=', so pad is 0, the '=' is looked up as a digit and the
            // whole text is refused.
            const int8_t d = k < 4 - pad ? kReverse[static_cast<unsigned char>(text[i + k])] : 0;
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace eng::base64
