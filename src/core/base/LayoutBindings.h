#pragma once
// What a screen declares of its layout: the member fields the layout fills by name and the
// handlers its control callbacks connect to by name. A screen overrides
// LayoutScreen::bindings():
//
//     void bindings(LayoutBindings& b) override {
//         CCBIDialogBase::bindings(b);              // a derived screen keeps its base's names
//         b.member("m_title", m_title);             // Ref<Label> m_title;
//         b.member("btnOk", m_ok);                  // Ref<Node> m_ok;
//         b.handler("onSure", &MyDialog::onSure);   // void onSure(const Args& args);
//     }
//
// A typed member receives null (and a warning is logged) when the layout's node is of
// another kind. A name declared twice keeps the later declaration.

#include <functional>
#include <map>
#include <string>

#include "host/base/Callback.h"
#include "host/engine/Node.h"

namespace vek {

class LayoutBindings {
public:
    explicit LayoutBindings(Object& owner) : owner_(owner) {}

    template <class N>
    void member(const std::string& name, Ref<N>& field) {
        members_[name] = [&field](const Ref<Node>& node) -> bool {
            field = std::dynamic_pointer_cast<N>(node);
            return field != nullptr || node == nullptr;
        };
    }

    template <class T>
    void handler(const std::string& name, void (T::*method)(const Args&)) {
        if (T* self = dynamic_cast<T*>(&owner_)) handlers_[name] = register_(self, method);
    }

    // Sets the declared field `name`; false when the node's kind does not fit the field.
    // Nothing happens (true) for an undeclared name.
    bool assign(const std::string& name, const Ref<Node>& node) const;
    bool declaresMember(const std::string& name) const { return members_.count(name) != 0; }
    // The declared handler's callback; an empty callback when none is declared.
    Callback handlerFor(const std::string& name) const;

private:
    Object& owner_;
    std::map<std::string, std::function<bool(const Ref<Node>&)>> members_;
    std::map<std::string, Callback> handlers_;
};

}  // namespace vek
