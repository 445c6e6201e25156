// Conversions between the types a Value may hold.
#include "engine/resources/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

// Gives the lenient reads of a Value, each switching on type(). That is the index of the variant,
// so the order of the Type names must match the order of the variant's alternatives. Lookups
// return references, either into the Value or to a static empty object that outlives it, so a
// chain such as value["a"]["b"] needs no checks in between.
const Value& nullValue() {
    static const Value v;
    return v;
}

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int64_t clampToInt64(double d) {
    // Casting a NaN or an out-of-range double to an integer is undefined in C++, so both are dealt
    // with before the cast, which drops the fraction: -2.7 gives -2.
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // Strictly less, because -2^63 itself still fits.
    if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Leading-digits rule: optional white space and sign, then digits; saturates instead of overflowing.
// (strtoll saturates at its limits).
int64_t leadingInteger(const std::string& text) {
    // "12px" gives 12, and text without leading digits gives 0.
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::string formatDouble(double d) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    // Fifteen digits keep 0.1 short, but 0.1 + 0.2 would print as 0.3 and read back as another
    // number; 17 digits give 0.30000000000000004, which reads back the same.
    if (std::strtod(buffer, nullptr) != d) std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

}  // namespace

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<int64_t>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // The match is exact, so "FALSE", "no" and "0.0" all count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int64_t>(data_);
        case Type::Double:
            return clampToInt64(std::get<double>(data_));
        case Type::String:
            return leadingInteger(std::get<std::string>(data_));
        default:
            return 0;
    }
}

int Value::asInt() const {
    // Clamped in two steps: a double of 1e12 passes through int64_t unchanged and then becomes
    // 2147483647.
    return clampToInt(asInt64());
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(data_));
        case Type::Double:
            return std::get<double>(data_);
        case Type::String:
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int64_t>(data_));
        case Type::Double:
            return formatDouble(std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    const auto* v = std::get_if<ValueVector>(&data_);
    return v ? *v : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&data_);
    return m ? *m : empty;
}

const Value& Value::operator[](const std::string& key) const {
    const auto* m = std::get_if<ValueMap>(&data_);
    if (!m) return nullValue();
    const auto it = m->find(key);
    // The member is returned by reference, valid only while this Value lives and keeps its map.
    return it == m->end() ? nullValue() : it->second;
}

const Value& Value::operator[](size_t index) const {
    const auto* v = std::get_if<ValueVector>(&data_);
    return v && index < v->size() ? (*v)[index] : nullValue();
}

}  // namespace eng
