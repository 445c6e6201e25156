// JSON reading through rapidjson's event reader (no recursion, bounded nesting) and writing through its writer.
#include "engine/resources/JsonValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace eng::json {

namespace {

// How many arrays and objects may be open at once; the 257th is refused. This also bounds the
// recursion of writeValue for values that came from parse.
constexpr size_t kMaxDepth = 256;

// Turns the reader's events into a Value. Each open array or object has a frame on a stack; a
// finished value goes into the top frame, or into root when none is open. A handler that returns
// false stops the reader.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Value root;
    // The reader reports a stop by a handler only as a general termination, so parse needs this to
    // name the reason.
    bool tooDeep = false;

    bool Null() { return add(Value()); }
    bool Bool(bool b) { return add(Value(b)); }
    bool Int(int i) { return add(Value(i)); }
    // Widened because values above 2147483647, which arrive here, do not fit an int.
    bool Uint(unsigned u) { return add(Value(static_cast<int64_t>(u))); }
    bool Int64(int64_t i) { return add(Value(i)); }
    bool Uint64(uint64_t u) {
        // Integers beyond the signed 64-bit range become doubles and may lose their last digits:
        // 18446744073709551615 turns into about 1.8446744073709552e19.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return add(Value(static_cast<double>(u)));
        return add(Value(static_cast<int64_t>(u)));
    }
    bool Double(double d) { return add(Value(d)); }
    bool String(const char* s, rapidjson::SizeType length, bool) { return add(Value(std::string(s, length))); }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        // Kept until the member's value is complete. A nested container gets a frame of its own,
        // so the outer key survives in the frame below.
        frames_.back().key.assign(s, length);
        return true;
    }
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Frame {
        bool isMap;
        ValueMap map;
        ValueVector vector;
        std::string key;
    };
    std::vector<Frame> frames_;

    bool add(Value v) {
        if (frames_.empty()) {
            root = std::move(v);
        } else if (Frame& top = frames_.back(); top.isMap) {
            top.map.emplace(std::move(top.key), std::move(v));
        } else {
            top.vector.push_back(std::move(v));
        }
        return true;
    }
    bool open(bool isMap) {
        if (frames_.size() >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        frames_.push_back(Frame{isMap, {}, {}, {}});
        return true;
    }
    bool close() {
        // The frame is taken off first, so that add puts the container into its parent. For
        // [1,{"a":2}] the closing brace pops the map and appends it to the vector, and the closing
        // bracket finds no frame left and sets root.
        Frame done = std::move(frames_.back());
        frames_.pop_back();
        return add(done.isMap ? Value(std::move(done.map)) : Value(std::move(done.vector)));
    }
};

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Calls itself once per level of nesting.
void writeValue(const Value& value, Writer& writer) {
    switch (value.type()) {
        case Value::Type::Null:
            writer.Null();
            break;
        case Value::Type::Bool:
            writer.Bool(value.asBool());
            break;
        case Value::Type::Integer:
            writer.Int64(value.asInt64());
            break;
        case Value::Type::Double: {
            const double d = value.asDouble();
            // JSON has no text for NaN or infinity, so they are written as null and read back as
            // null.
            if (std::isfinite(d))
                writer.Double(d);
            else
                writer.Null();
            break;
        }
        case Value::Type::String: {
            // The local keeps the characters alive during the call, and the explicit size
            // preserves NUL characters within the text.
            const std::string s = value.asString();
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
            break;
        }
        case Value::Type::Vector:
            writer.StartArray();
            for (const auto& item : value.asVector()) writeValue(item, writer);
            writer.EndArray();
            break;
        case Value::Type::Map:
            writer.StartObject();
            for (const auto& [key, item] : value.asMap()) {
                writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
                writeValue(item, writer);
            }
            writer.EndObject();
            break;
    }
}

}  // namespace

Value parse(std::string_view text, bool* ok) {
    Builder builder;
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    // Full precision: a number reads as the double nearest to its text, so that writing it gives the text back.
    const auto result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(stream, builder);
    // The reader takes a NUL byte for the end of the text; anything from there on is no JSON either.
    const bool trailing = !result.IsError() && stream.Tell() != text.size();
    // The text "null" and a failure both return a null Value; only `ok` tells them apart.
    if (ok) *ok = !result.IsError() && !trailing;
    if (result.IsError()) {
        // A stop by Builder would otherwise read as a general termination error.
        log("JSON text is malformed: %s at offset %zu",
            builder.tooDeep ? "nested too deeply" : rapidjson::GetParseError_En(result.Code()), result.Offset());
        return {};
    }
    if (trailing) {
        log("JSON text is malformed: a NUL byte at offset %zu", stream.Tell());
        return {};
    }
    return std::move(builder.root);
}

std::string write(const Value& value) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writeValue(value, writer);
    // The size is passed along so that the copy does not depend on a terminating NUL.
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace eng::json
