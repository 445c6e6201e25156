// The wire form of the bridge: every message to the Java layer and every reply from it is one JSON object
// text with the name under "calling_method_name" and the parameter value under "calling_method_params".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace platform::wire {

constexpr const char* kName = "calling_method_name";
constexpr const char* kParams = "calling_method_params";

struct Message {
    std::string name;
    eng::Value params;
};

// The text of one message or reply.
std::string encode(const std::string& name, const eng::Value& params);
// Null when the text is not a JSON object with a non-empty text name; absent parameters read as null.
std::optional<Message> decode(std::string_view text);

}  // namespace platform::wire
