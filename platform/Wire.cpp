// Encoding and decoding of the bridge's JSON texts.
#include "platform/Wire.h"

#include "engine/resources/JsonValue.h"

namespace platform::wire {

// Writes the envelope that decode reads back, both using the same two keys.
std::string encode(const std::string& name, const eng::Value& params) {
    return eng::json::write(eng::ValueMap{{kName, name}, {kParams, params}});
}

std::optional<Message> decode(std::string_view text) {
    bool ok = false;
    const eng::Value root = eng::json::parse(text, &ok);
    if (!ok || root.type() != eng::Value::Type::Map) return std::nullopt;
    const eng::Value& name = root[kName];
    // A number as the name is refused, not turned into text, so a decoded Message has a usable
    // name.
    if (name.type() != eng::Value::Type::String || name.asString().empty()) return std::nullopt;
    return Message{name.asString(), root[kParams]};
}

}  // namespace platform::wire
