// UTF-8 text: validation with bad bytes replaced, counting and cutting by code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// The length in bytes of the well-formed sequence starting at `pos` (1 to 4), or 0 when the byte there starts
// none (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut sequence).
size_t sequenceLength(std::string_view text, size_t pos);
bool isValid(std::string_view text);
// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string sanitize(std::string_view text);
// Code points of well-formed text; each bad byte counts as one.
size_t countCodePoints(std::string_view text);
// The first `count` code points (bad bytes count as one each).
std::string_view firstCodePoints(std::string_view text, size_t count);
// Drops the last code point (or bad byte); nothing when empty.
void popBack(std::string& text);
// The text without its first code point.
std::string_view dropFirst(std::string_view text);

}  // namespace eng::utf8
