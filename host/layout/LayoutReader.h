#pragma once
// Builds a node tree from a layout file and reports what the file names: member nodes (in
// document order, depth first, a node before its children) and control callbacks (likewise).
// Read with animations, the reader also makes the layout's AnimationManager, kept by the root
// (see AnimationManager::forNode). The format is described in docs/layouts.md.
//
// A missing or malformed file gives no reader (open() returns null) and logs a warning; a
// malformed node inside a good file becomes a plain node, also with a warning. A load that would
// build more than kMaxNodes nodes, nested layouts included, is malformed as a whole.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/engine/Node.h"

namespace vek {

class AnimationManager;
class EditBox;
class Label;
class Menu;

// A node kind of layout files made above the engine (the game's widgets), registered once per
// process by the code that owns it. `make` builds the node from its description; the members
// every kind has are applied afterwards, except "size" for a kind that measures itself. The
// engine's own kinds cannot be replaced.
struct LayoutKind {
    std::function<Ref<Node>(ValueRef description)> make;
    bool measured = false;
};
void registerLayoutKind(const std::string& name, LayoutKind kind);
bool hasLayoutKind(const std::string& name);
// The own members of the engine's "Label", "EditBox" and "Menu" kinds, for kinds that extend
// them.
void readLabelMembers(Label& label, ValueRef description);
void readEditBoxMembers(EditBox& box, ValueRef description);
void readMenuMembers(Menu& menu, ValueRef description);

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
    static constexpr size_t kMaxNodes = 20000;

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
