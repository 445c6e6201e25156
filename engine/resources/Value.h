// A variant value: null, bool, integer, double, text, vector or map (text keys, sorted), as property lists and
// JSON documents are read into. The typed readers never throw: a value of another type converts or gives the
// reader's empty value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // bool: numbers are true when not 0; texts are false when empty, "0" or "false".
    bool asBool() const;
    // Integers clamped to int; doubles truncated and clamped; texts read by their leading digits (clamped); bools
    // 0/1.
    int asInt() const;
    int64_t asInt64() const;
    double asDouble() const;
    // Numbers and bools in decimal / "true" and "false"; null, vectors and maps give "".
    std::string asString() const;
    // The contained vector or map; an empty one for any other type.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    // A map's member or a vector's element; null when absent or not a map / vector.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace eng
