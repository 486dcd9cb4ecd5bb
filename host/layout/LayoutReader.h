#pragma once
// Builds a node tree from a layout file and reports what the file names: member nodes (in
// document order, depth first, a node before its children) and control callbacks (likewise).
// Read with animations, the reader also makes the layout's AnimationManager, kept by the root
// (see AnimationManager::forNode). The format is described in docs/layouts.md.
//
// A missing or malformed file gives no reader (open() returns null) and logs a warning; a
// malformed node inside a good file becomes a plain node, also with a warning.

#include <memory>
#include <string>
#include <vector>

#include "host/engine/Node.h"

namespace vek {

class AnimationManager;

struct LayoutMember {
    std::string name;
    Ref<Node> node;
};

struct LayoutCallback {
    std::string name;
    Ref<Node> control;
};

class LayoutReader {
public:
    static std::unique_ptr<LayoutReader> open(const std::string& layoutPath, bool withAnimations = true);
    // Just the tree; null when the file cannot be read.
    static Ref<Node> readNode(const std::string& layoutPath, bool withAnimations = true);

    const std::string& path() const { return path_; }
    const Ref<Node>& root() const { return root_; }
    const std::vector<LayoutMember>& members() const { return members_; }
    const std::vector<LayoutCallback>& callbacks() const { return callbacks_; }
    // Null when read without animations.
    const Ref<AnimationManager>& animationManager() const { return animations_; }

    LayoutReader() = default;

private:
    std::string path_;
    Ref<Node> root_;
    std::vector<LayoutMember> members_;
    std::vector<LayoutCallback> callbacks_;
    Ref<AnimationManager> animations_;

    friend class LayoutBuilder;
};

}  // namespace vek
