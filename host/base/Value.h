#pragma once
// The JSON value of requests, replies, pushes and data tables, over jsoncpp.
//
// Reads never throw: a missing member, an index past the end, a member of a non-object or an
// element of a non-array read as null, and the as* accessors give their default for a value
// of another type. `Value` owns its data; `ValueRef` is a read-only view into a Value that
// must outlive it. Both offer the same reads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

namespace vek {

class Value;
class ValueRef;

namespace detail {

const Json::Value& nullJson();
const Json::Value& member(const Json::Value& json, std::string_view key);
const Json::Value& element(const Json::Value& json, long long index);

}  // namespace detail

// The read operations shared by Value and ValueRef. `Self` provides `json()`.
template <class Self>
class ValueReads {
public:
    bool isNull() const { return j().isNull(); }
    bool isBool() const { return j().isBool(); }
    bool isInt() const { return j().isIntegral() && !j().isBool(); }
    bool isNumber() const { return j().isNumeric() && !j().isBool(); }
    bool isString() const { return j().isString(); }
    bool isArray() const { return j().isArray(); }
    bool isObject() const { return j().isObject(); }

    // Element count of an array or member count of an object; 0 for anything else.
    size_t size() const { return (j().isArray() || j().isObject()) ? j().size() : 0; }
    bool empty() const { return size() == 0; }
    bool has(std::string_view key) const { return !detail::member(j(), key).isNull(); }

    ValueRef get(std::string_view key) const;
    ValueRef get(long long index) const;
    ValueRef operator[](std::string_view key) const;
    ValueRef operator[](const char* key) const;
    ValueRef operator[](int index) const;
    ValueRef operator[](size_t index) const;

    // Whole numbers in range, booleans as 0/1, reals truncated when in range; else `def`.
    int asInt(int def = 0) const;
    long long asInt64(long long def = 0) const;
    // asInt / asInt64 of a value that the code needs within [min, max]: `def` when outside it.
    int asIntIn(int min, int max, int def) const {
        const long long v = asInt64(static_cast<long long>(min) - 1);
        return v >= min && v <= max ? static_cast<int>(v) : def;
    }
    long long asInt64In(long long min, long long max, long long def) const {
        bool found = false;
        const long long v = asInt64Checked(found);
        return found && v >= min && v <= max ? v : def;
    }
    double asDouble(double def = 0.0) const;
    // Booleans as themselves, numbers as "not zero"; else `def`.
    bool asBool(bool def = false) const;
    // Texts as themselves, numbers and booleans as their JSON text; else `def`.
    std::string asString(const std::string& def = "") const;

    // Member names of an object in the value's order (empty for anything else).
    std::vector<std::string> keys() const;
    // Calls fn(name, member) for each member of an object.
    void forEachMember(const std::function<void(const std::string&, ValueRef)>& fn) const;

    // Indented JSON text; bytes of texts (GB2312 as well as UTF-8) pass through unchanged.
    std::string toStyledString() const;
    // One-line JSON text, bytes of texts unchanged.
    std::string toCompactString() const;

    Value copy() const;

private:
    const Json::Value& j() const { return static_cast<const Self&>(*this).json(); }
    long long asInt64Checked(bool& found) const {
        constexpr long long kA = 1, kB = 2;
        const long long a = asInt64(kA);
        found = a != kA || asInt64(kB) != kB;
        return a;
    }
};

// A read-only view into a value; cheap to copy.
class ValueRef : public ValueReads<ValueRef> {
public:
    ValueRef() : json_(&detail::nullJson()) {}
    explicit ValueRef(const Json::Value& json) : json_(&json) {}
    ValueRef(const Value& value);  // NOLINT: a Value reads as a view of itself

    const Json::Value& json() const { return *json_; }
    bool operator==(const ValueRef& other) const { return *json_ == *other.json_; }

private:
    const Json::Value* json_;
};

class Value : public ValueReads<Value> {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : json_(v) {}
    Value(unsigned v) : json_(v) {}
    Value(long v) : json_(static_cast<Json::Int64>(v)) {}
    Value(long long v) : json_(static_cast<Json::Int64>(v)) {}
    Value(unsigned long v) : json_(static_cast<Json::UInt64>(v)) {}
    Value(unsigned long long v) : json_(static_cast<Json::UInt64>(v)) {}
    Value(double v) : json_(v) {}
    Value(bool v) : json_(v) {}
    Value(const char* v) : json_(v ? v : "") {}
    Value(const std::string& v) : json_(v) {}
    Value(std::string_view v) : json_(std::string(v)) {}
    Value(ValueRef ref) : json_(ref.json()) {}
    explicit Value(Json::Value json) : json_(std::move(json)) {}

    static Value object() { return Value(Json::Value(Json::objectValue)); }
    static Value array() { return Value(Json::Value(Json::arrayValue)); }

    // Parses `text`; false (and `out` unchanged) when it is not JSON.
    static bool parse(std::string_view text, Value& out);

    const Json::Value& json() const { return json_; }
    Json::Value& mutableJson() { return json_; }

    // Sets a member, turning a null value into an object first. Other kinds are left alone.
    Value& set(std::string_view key, Value v);
    // Appends an element, turning a null value into an array first.
    Value& append(Value v);
    // Removes a member; false when there was none.
    bool remove(std::string_view key);
    // Edits member `key` in place (a missing member starts as null); the value becomes an
    // object if it was null. Does nothing to a value of another kind.
    void update(std::string_view key, const std::function<void(Value&)>& edit);

    bool operator==(const Value& other) const { return json_ == other.json_; }
    bool operator==(ValueRef other) const { return json_ == other.json(); }

private:
    Json::Value json_;
    friend class ValueRef;
};

inline ValueRef::ValueRef(const Value& value) : json_(&value.json_) {}

// About the length of the value's one-line JSON text (texts and names count their bytes, a
// number 8), counted only until it passes `limit`: the walk stops there and the result is then
// some number above `limit`. Cheap on a value of any size.
size_t jsonSizeAtMost(ValueRef value, size_t limit);

template <class Self>
ValueRef ValueReads<Self>::get(std::string_view key) const {
    return ValueRef(detail::member(j(), key));
}
template <class Self>
ValueRef ValueReads<Self>::get(long long index) const {
    return ValueRef(detail::element(j(), index));
}
template <class Self>
ValueRef ValueReads<Self>::operator[](std::string_view key) const {
    return get(key);
}
template <class Self>
ValueRef ValueReads<Self>::operator[](const char* key) const {
    return get(std::string_view(key ? key : ""));
}
template <class Self>
ValueRef ValueReads<Self>::operator[](int index) const {
    return get(static_cast<long long>(index));
}
template <class Self>
ValueRef ValueReads<Self>::operator[](size_t index) const {
    return get(static_cast<long long>(index));
}

namespace detail {
int asInt(const Json::Value& j, int def);
long long asInt64(const Json::Value& j, long long def);
double asDouble(const Json::Value& j, double def);
bool asBool(const Json::Value& j, bool def);
std::string asString(const Json::Value& j, const std::string& def);
std::vector<std::string> keys(const Json::Value& j);
std::string styled(const Json::Value& j);
std::string compact(const Json::Value& j);
}  // namespace detail

template <class Self>
int ValueReads<Self>::asInt(int def) const { return detail::asInt(j(), def); }
template <class Self>
long long ValueReads<Self>::asInt64(long long def) const { return detail::asInt64(j(), def); }
template <class Self>
double ValueReads<Self>::asDouble(double def) const { return detail::asDouble(j(), def); }
template <class Self>
bool ValueReads<Self>::asBool(bool def) const { return detail::asBool(j(), def); }
template <class Self>
std::string ValueReads<Self>::asString(const std::string& def) const { return detail::asString(j(), def); }
template <class Self>
std::vector<std::string> ValueReads<Self>::keys() const { return detail::keys(j()); }
template <class Self>
void ValueReads<Self>::forEachMember(const std::function<void(const std::string&, ValueRef)>& fn) const {
    if (!j().isObject()) return;
    for (auto it = j().begin(); it != j().end(); ++it) fn(it.name(), ValueRef(*it));
}
template <class Self>
std::string ValueReads<Self>::toStyledString() const { return detail::styled(j()); }
template <class Self>
std::string ValueReads<Self>::toCompactString() const { return detail::compact(j()); }
template <class Self>
Value ValueReads<Self>::copy() const { return Value(j()); }

}  // namespace vek
