#pragma once
// Writing a layout's text label, whatever label kind the layout declares it as.

#include <string>

#include "host/engine/Label.h"

namespace vek {

inline void setLabelText(const Ref<Node>& node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node.get())) label->setString(text);
}

inline std::string labelText(const Ref<Node>& node) {
    const auto* label = dynamic_cast<const Label*>(node.get());
    return label ? label->getString() : std::string();
}

}  // namespace vek
