/*
 * Reads single elements of a packed argument list by position and kind. Each typed read goes
 * through at(), which answers a position outside the list with a shared empty element, so a
 * missing element and one of another kind both end in the default, a null or an empty list. Kinds
 * are not turned into each other: the number 1 read as a boolean gives the default.
 */
#include "host/base/Args.h"

#include <cmath>
#include <limits>

namespace vek {

namespace {
const Arg& noArg() {
    static const Arg none;
    return none;
}
const Args& noArgs() {
    static const Args none;
    return none;
}
}  // namespace

const Arg& Args::at(size_t position) const {
    if (position == 0 || position > items_.size()) return noArg();
    return items_[position - 1];
}

bool Args::has(size_t position) const { return !std::holds_alternative<std::monostate>(at(position)); }

bool Args::boolean(size_t position, bool def) const {
    const Arg& a = at(position);
    if (const bool* b = std::get_if<bool>(&a)) return *b;
    return def;
}

double Args::number(size_t position, double def) const {
    const Arg& a = at(position);
    if (const double* d = std::get_if<double>(&a)) return *d;
    return def;
}

int Args::integer(size_t position, int def) const {
    // The NaN default sends a missing or non-number element into the same test that refuses stored
    // NaN and infinities. The range is tested before the cast, which is undefined for a double
    // that does not fit: 2147483648 gives def, 2.9 gives 2.
    const double d = number(position, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(d);
}

std::string Args::text(size_t position, const std::string& def) const {
    const Arg& a = at(position);
    if (const std::string* s = std::get_if<std::string>(&a)) return *s;
    return def;
}

ValueRef Args::value(size_t position) const {
    const Arg& a = at(position);
    if (const Value* v = std::get_if<Value>(&a)) return ValueRef(*v);
    return ValueRef();
}

Ref<Object> Args::object(size_t position) const {
    const Arg& a = at(position);
    if (const Ref<Object>* o = std::get_if<Ref<Object>>(&a)) return *o;
    return nullptr;
}

const Args& Args::list(size_t position) const {
    const Arg& a = at(position);
    // A null list pointer also reads as the empty list.
    if (const auto* l = std::get_if<std::shared_ptr<const Args>>(&a)) return *l ? **l : noArgs();
    return noArgs();
}

}  // namespace vek
