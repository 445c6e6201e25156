// JSON text to and from Values. Objects become maps (the first of repeated members counts), arrays vectors,
// numbers integers when they fit in 64 bits and doubles otherwise.
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace eng::json {

// The value of the JSON document that is the whole of `text`; malformed text (a NUL byte anywhere outside a
// string included, or nesting deeper than 256) gives null, a log line and *ok = false. Numbers are read in full
// precision: a number written by `write` reads back as the same value, and is written again as the same text.
Value parse(std::string_view text, bool* ok = nullptr);
// Compact JSON text; non-finite doubles are written as null.
std::string write(const Value& value);

}  // namespace eng::json
