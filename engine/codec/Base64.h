// Base64 with the standard alphabet and '=' padding, on one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::base64 {

std::string encode(std::string_view bytes);
// Null for input that is not Base64 (bad character, bad length or misplaced padding).
std::optional<std::string> decode(std::string_view text);

}  // namespace eng::base64
