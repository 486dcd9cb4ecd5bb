/*
 * Looks up a screen's declarations by name; an undeclared name counts as success for members and
 * gives an empty callback for handlers.
 */
#include "core/base/LayoutBindings.h"

namespace vek {

bool LayoutBindings::assign(const std::string& name, const Ref<Node>& node) const {
    auto it = members_.find(name);
    return it == members_.end() || it->second(node);
}

Callback LayoutBindings::handlerFor(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? Callback() : it->second;
}

}  // namespace vek
