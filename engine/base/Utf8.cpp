// UTF-8 validation, replacement of bad bytes, and code-point counting.
#include "engine/base/Utf8.h"

namespace eng::utf8 {

namespace {
// Walks byte strings by code point, with one strict check deciding what counts as well formed.
// Validation stops at the first failure of that check, while the counting and cutting functions
// step over a bad byte as a unit of its own, so they agree on positions for any input. The
// replacement text is U+FFFD in its three-byte form.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Steps over one code point or one bad byte.
size_t stepLength(std::string_view text, size_t pos) {
    const size_t n = sequenceLength(text, pos);
    // A length of 0 becomes 1 so that the loops built on this step cannot stall on a bad byte.
    return n == 0 ? 1 : n;
}
}  // namespace

size_t sequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto c0 = static_cast<unsigned char>(text[pos]);
    if (c0 < 0x80) return 1;
    size_t n;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Lead bytes C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start
    // at C2. Bytes 80 to BF are continuations and fall through to the 0 below.
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        n = 2;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        n = 3;
        if (c0 == 0xE0) low = 0xA0;   // no overlong forms
        if (c0 == 0xED) high = 0x9F;  // no surrogates
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        n = 4;
        if (c0 == 0xF0) low = 0x90;
        if (c0 == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // This must come before the reads below: it rejects a sequence cut off by the end of the text,
    // which would otherwise be read past its last byte.
    if (pos + n > text.size()) return 0;
    const auto c1 = static_cast<unsigned char>(text[pos + 1]);
    if (c1 < low || c1 > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    return n;
}

bool isValid(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = sequenceLength(text, pos);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = sequenceLength(text, pos);
        if (n == 0) {
            // Only one byte is skipped, so each byte of a cut sequence gets its own mark: "a"
            // followed by E2 82 becomes "a" and two marks, 7 bytes from 3. The reserved size is
            // therefore only a starting guess.
            out += kReplacement;
            ++pos;
        } else {
            out.append(text.substr(pos, n));
            pos += n;
        }
    }
    return out;
}

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += stepLength(text, pos)) ++count;
    return count;
}

std::string_view firstCodePoints(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) pos += stepLength(text, pos);
    return text.substr(0, pos);
}

void popBack(std::string& text) {
    if (text.empty()) return;
    // The last well-formed sequence ends the text exactly; otherwise the last byte is a bad one.
    for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const size_t start = text.size() - back;
        // The length must match exactly, not just be non-zero. For C3 A9, the try at A9 gives 0
        // and the try at C3 gives 2, equal to back, so both bytes go.
        if (sequenceLength(text, start) == back) {
            text.resize(start);
            return;
        }
    }
    text.pop_back();
}

std::string_view dropFirst(std::string_view text) {
    if (text.empty()) return text;
    return text.substr(stepLength(text, 0));
}

}  // namespace eng::utf8
