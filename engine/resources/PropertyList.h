// XML property lists read into Values: dict, array, string, integer, real, true, false, and data and date kept
// as their text. Malformed input gives a null Value and a log line.
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace eng::plist {

// The top-level value of a property-list document (inside <plist>, or the root element itself).
Value parse(std::string_view xml);
// The same, for a file found through FileUtils; a missing file also gives null and a log line.
Value parseFile(const std::string& name);

}  // namespace eng::plist
