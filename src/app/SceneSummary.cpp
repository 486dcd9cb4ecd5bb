#include "app/SceneSummary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace vek {

namespace {

size_t countNodes(const Node& node) {
    size_t count = 1;
    for (const Ref<Node>& child : node.getChildren()) count += countNodes(*child);
    return count;
}

// Classes of the subtree that are not plain engine kinds, with their counts.
void collectScreens(const Node& node, std::map<std::string, int>& out) {
    for (const Ref<Node>& child : node.getChildren()) {
        const std::string name = nodeClassName(*child);
        if (name != child->kind()) ++out[name];
        collectScreens(*child, out);
    }
}

}  // namespace

std::string nodeClassName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string summarizeTree(const Node& root) {
    std::string out = nodeClassName(root);
    if (!root.getName().empty()) out += " \"" + root.getName() + "\"";
    out += " (" + std::to_string(countNodes(root)) + " nodes)\n";
    for (const Ref<Node>& child : root.getChildren()) {
        out += "  " + nodeClassName(*child);
        if (child->getTag() != kNoTag) out += " tag " + std::to_string(child->getTag());
        out += " z " + std::to_string(child->getZOrder());
        if (!child->getName().empty()) out += " \"" + child->getName() + "\"";
        out += ", " + std::to_string(countNodes(*child)) + " nodes";
        if (!child->isVisible()) out += ", hidden";
        out += "\n";
        std::map<std::string, int> screens;
        collectScreens(*child, screens);
        if (screens.empty()) continue;
        out += "    holds:";
        for (const auto& [name, count] : screens) out += " " + name + (count > 1 ? " x" + std::to_string(count) : "");
        out += "\n";
    }
    return out;
}

}  // namespace vek
