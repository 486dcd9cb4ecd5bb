/*
 * Implements the tolerant reads, the edits, and the parsing and writing of Value over jsoncpp.
 * Reads test the kind of a value before calling jsoncpp, whose own accessors fail on a wrong kind,
 * and fall back to a shared null or the caller's default. Edits turn a null into the container
 * they need and leave other kinds alone. Parser and writers are built once per thread and reused.
 */
#include "host/base/Value.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

namespace vek {

namespace detail {

// Missing members and elements, and default-made ValueRefs, all refer to this one static null, so
// their pointers stay valid without an owner.
const Json::Value& nullJson() {
    static const Json::Value null;
    return null;
}

const Json::Value& member(const Json::Value& json, std::string_view key) {
    if (!json.isObject()) return nullJson();
    // The key is passed as a begin and end pair because a string_view need not end in NUL.
    const Json::Value* found = json.find(key.data(), key.data() + key.size());
    return found ? *found : nullJson();
}

const Json::Value& element(const Json::Value& json, long long index) {
    if (!json.isArray() || index < 0 || static_cast<unsigned long long>(index) >= json.size()) return nullJson();
    return json[static_cast<Json::ArrayIndex>(index)];
}

namespace {
template <class T>
bool fitsReal(double d) {
    // The upper bound is written as -min because the largest long long, 2^63 - 1, has no exact
    // double and would round up to 2^63, which does not fit. -min is exactly 2^63, so the strict
    // comparison refuses it. For int, 2147483647.5 passes and is later truncated to 2147483647.
    return std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
           d < -static_cast<double>(std::numeric_limits<T>::min());
}
}  // namespace

long long asInt64(const Json::Value& j, long long def) {
    switch (j.type()) {
        case Json::intValue: return j.asInt64();
        case Json::uintValue:
            return j.asUInt64() <= static_cast<Json::UInt64>(std::numeric_limits<long long>::max())
                       ? static_cast<long long>(j.asUInt64())
                       : def;
        case Json::realValue: return fitsReal<long long>(j.asDouble()) ? static_cast<long long>(j.asDouble()) : def;
        case Json::booleanValue: return j.asBool() ? 1 : 0;
        default: return def;
    }
}

int asInt(const Json::Value& j, int def) {
    switch (j.type()) {
        case Json::intValue:
        case Json::uintValue: {
            // Tested before the cast below: an unsigned 2^64 - 1 would turn into -1 as a long long
            // and pass the range check.
            if (j.type() == Json::uintValue && j.asUInt64() > static_cast<Json::UInt64>(std::numeric_limits<int>::max()))
                return def;
            const long long v = j.type() == Json::intValue ? j.asInt64() : static_cast<long long>(j.asUInt64());
            return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : def;
        }
        case Json::realValue: return fitsReal<int>(j.asDouble()) ? static_cast<int>(j.asDouble()) : def;
        case Json::booleanValue: return j.asBool() ? 1 : 0;
        default: return def;
    }
}

double asDouble(const Json::Value& j, double def) {
    switch (j.type()) {
        case Json::intValue: return static_cast<double>(j.asInt64());
        case Json::uintValue: return static_cast<double>(j.asUInt64());
        case Json::realValue: return j.asDouble();
        case Json::booleanValue: return j.asBool() ? 1.0 : 0.0;
        default: return def;
    }
}

// Reals are compared with zero and not truncated, so 0.5 is true here although asInt gives 0 for
// it.
bool asBool(const Json::Value& j, bool def) {
    switch (j.type()) {
        case Json::booleanValue: return j.asBool();
        case Json::intValue: return j.asInt64() != 0;
        case Json::uintValue: return j.asUInt64() != 0;
        case Json::realValue: return j.asDouble() != 0.0;
        default: return def;
    }
}

std::string asString(const Json::Value& j, const std::string& def) {
    switch (j.type()) {
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            // Built from both ends, so a text with a NUL inside keeps its full length.
            return j.getString(&begin, &end) ? std::string(begin, end) : std::string();
        }
        case Json::intValue: return std::to_string(j.asInt64());
        case Json::uintValue: return std::to_string(j.asUInt64());
        case Json::realValue:
        // Reals go through the JSON writer and so carry up to 17 significant digits: 0.1 becomes
        // 0.10000000000000001.
        case Json::booleanValue: return compact(j);
        default: return def;
    }
}

std::vector<std::string> keys(const Json::Value& j) {
    if (!j.isObject()) return {};
    return j.getMemberNames();
}

namespace {
std::unique_ptr<Json::StreamWriter> makeWriter(const char* indentation) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    builder["emitUTF8"] = true;  // keep text bytes as they are instead of escaping or re-encoding them
    // Seventeen significant digits are enough for a double to read back as the same value.
    builder["precision"] = 17;
    builder["precisionType"] = "significant";
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

std::string write(const Json::Value& j, bool indented) {
    // Writers are stateless between calls; one of each kind per thread saves rebuilding them.
    thread_local const std::unique_ptr<Json::StreamWriter> styledWriter = makeWriter("  ");
    thread_local const std::unique_ptr<Json::StreamWriter> compactWriter = makeWriter("");
    std::ostringstream out;
    (indented ? styledWriter : compactWriter)->write(j, &out);
    return out.str();
}
}  // namespace

// The writer ends without a line break, so the styled form adds one; the compact form stays a
// single line without it.
std::string styled(const Json::Value& j) { return write(j, true) + "\n"; }
std::string compact(const Json::Value& j) { return write(j, false); }

}  // namespace detail

namespace {
std::unique_ptr<Json::CharReader> makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Limits nesting, and with it the parser's recursion; jsoncpp throws beyond this depth, which
    // Value::parse catches.
    builder["stackLimit"] = 256;
    builder["allowSpecialFloats"] = false;
    // Text left over after the first value makes the parse fail, as in "{} x".
    builder["failIfExtra"] = true;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}
}  // namespace

bool Value::parse(std::string_view text, Value& out) {
    thread_local const std::unique_ptr<Json::CharReader> reader = makeReader();
    // Parsed into a local value, so a failure halfway leaves `out` as it was.
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return false;
    } catch (const std::exception&) {
        return false;  // nesting beyond the stack limit
    }
    out = Value(std::move(parsed));
    return true;
}

Value& Value::set(std::string_view key, Value v) {
    if (json_.isNull()) json_ = Json::Value(Json::objectValue);
    // Setting a null still creates the member: size() and keys() include it, while has() reports
    // false.
    if (json_.isObject()) json_[std::string(key)] = std::move(v.json_);
    return *this;
}

Value& Value::append(Value v) {
    if (json_.isNull()) json_ = Json::Value(Json::arrayValue);
    if (json_.isArray()) json_.append(std::move(v.json_));
    return *this;
}

bool Value::remove(std::string_view key) {
    if (!json_.isObject()) return false;
    return json_.removeMember(key.data(), key.data() + key.size(), nullptr);
}

void Value::update(std::string_view key, const std::function<void(Value&)>& edit) {
    if (json_.isNull()) json_ = Json::Value(Json::objectValue);
    if (!json_.isObject()) return;
    // This reference points into the object's own storage, so `edit` must not remove this key from
    // the object or replace the whole value. Adding other members does not move it.
    Json::Value& slot = json_[std::string(key)];
    // Moved out and back to avoid copying a large member. While `edit` runs, the member reads as
    // null in the object itself, and it stays null if `edit` throws.
    Value member(std::move(slot));
    edit(member);
    slot = std::move(member.json_);
}

namespace {
// Adds an estimate to `total`: 2 for the quotes of a text or the brackets of a container, 3 for a
// name's quotes and colon, 8 for any other value. Commas and escapes are left out. For
// {"a":1,"b":"xy"} that is 2 + (3 + 1 + 8) + (3 + 1 + 2 + 2) = 22.
void addSize(const Json::Value& j, size_t limit, size_t& total) {
    if (total > limit) return;
    switch (j.type()) {
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            total += 2 + (j.getString(&begin, &end) ? static_cast<size_t>(end - begin) : 0);
            return;
        }
        case Json::arrayValue:
        case Json::objectValue:
            total += 2;
            // The limit is tested again before each entry, so a long array is left soon after the
            // total passes it. A total equal to the limit has not passed it, and the walk goes on.
            for (auto it = j.begin(); it != j.end() && total <= limit; ++it) {
                if (j.isObject()) {
                    const char* end = nullptr;
                    const char* name = it.memberName(&end);
                    total += 3 + static_cast<size_t>(end - name);
                }
                addSize(*it, limit, total);
            }
            return;
        default: total += 8; return;
    }
}
}  // namespace

size_t jsonSizeAtMost(ValueRef value, size_t limit) {
    size_t total = 0;
    addSize(value.json(), limit, total);
    return total;
}

}  // namespace vek
