#pragma once
// The packed argument list a callback hands its handler: elements 1 to n are the arguments the
// caller invoked the callback with, in order. Typed accessors read an element or give a
// default when it is absent or of another kind.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class Args;

// One element: nothing, a boolean, a number, a text, a JSON value, an object or a nested list.
using Arg = std::variant<std::monostate, bool, double, std::string, Value, Ref<Object>, std::shared_ptr<const Args>>;

class Args {
public:
    Args() = default;
    template <class... T>
    static Args of(T&&... items) {
        Args args;
        (args.push(std::forward<T>(items)), ...);
        return args;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // 1-based reads.
    const Arg& at(size_t position) const;
    bool has(size_t position) const;
    bool boolean(size_t position, bool def = false) const;
    double number(size_t position, double def = 0.0) const;
    int integer(size_t position, int def = 0) const;
    std::string text(size_t position, const std::string& def = "") const;
    // A JSON value element; null for any other kind.
    ValueRef value(size_t position) const;
    Ref<Object> object(size_t position) const;
    template <class T>
    Ref<T> as(size_t position) const {
        return std::dynamic_pointer_cast<T>(object(position));
    }
    // A nested list element; an empty list for any other kind.
    const Args& list(size_t position) const;

    void push(Arg item) { items_.push_back(std::move(item)); }
    void push(const Args& nested) { items_.push_back(std::make_shared<const Args>(nested)); }
    void push(int n) { items_.push_back(static_cast<double>(n)); }
    void push(long n) { items_.push_back(static_cast<double>(n)); }
    void push(long long n) { items_.push_back(static_cast<double>(n)); }
    void push(unsigned n) { items_.push_back(static_cast<double>(n)); }
    void push(unsigned long n) { items_.push_back(static_cast<double>(n)); }
    void push(double n) { items_.push_back(n); }
    void push(bool b) { items_.push_back(b); }
    void push(const char* s) { items_.push_back(std::string(s ? s : "")); }
    void push(std::string s) { items_.push_back(std::move(s)); }
    void push(const Value& v) { items_.push_back(v); }
    void push(ValueRef v) { items_.push_back(Value(v)); }
    template <class T>
    void push(const Ref<T>& object) {
        items_.push_back(std::static_pointer_cast<Object>(object));
    }

private:
    std::vector<Arg> items_;
};

}  // namespace vek
