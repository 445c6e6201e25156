// JSON text to and from Values. Objects become maps (the first of repeated members counts), arrays vectors,
// numbers integers when they fit in 64 bits and doubles otherwise.
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace eng::json {

// The value of a JSON document; malformed text (or nesting deeper than 256) gives null, a log line and
// *ok = false.
Value parse(std::string_view text, bool* ok = nullptr);
// Compact JSON text; non-finite doubles are written as null.
std::string write(const Value& value);

}  // namespace eng::json
