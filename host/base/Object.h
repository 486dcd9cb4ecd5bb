#pragma once
// Base of every reference-counted object that callbacks may refer to (nodes, screens,
// simulation owners). Objects are always owned through std::shared_ptr; a callback made for
// an object holds it weakly and is dropped once the object is gone.

#include <memory>

namespace vek {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
};

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;

// A strong reference to an object that is owned by a shared_ptr; null when it is not.
template <class T>
Ref<T> refOf(T* object) {
    if (!object) return nullptr;
    Ref<Object> base = static_cast<Object*>(object)->weak_from_this().lock();
    return base ? Ref<T>(base, object) : nullptr;
}

template <class T>
WeakRef<T> weakOf(T* object) {
    return refOf(object);
}

}  // namespace vek
