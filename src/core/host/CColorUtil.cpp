/*
 * Keeps colour looks in a side table of the runtime, keyed by node address. The add and remove
 * calls go through ColorLooks::change, which first clears entries of dead nodes, then edits the
 * look in place. Reading with lookOf leaves the table as it is and gives the default look for a
 * null node.
 */
#include "core/host/CColorUtil.h"

#include <map>

#include "host/base/Runtime.h"

namespace vek {

namespace {

// The looks of the nodes that have one, keyed by node; an entry whose node is gone is void.
class ColorLooks {
public:
    // A new node can get the address of a dead one, so an entry counts only while its weak
    // reference still gives this very node.
    ColorLook get(const Ref<Node>& node) const {
        const auto it = looks_.find(node.get());
        return it != looks_.end() && it->second.node.lock() == node ? it->second.look : ColorLook{};
    }
    template <class Change>
    void change(const Ref<Node>& node, Change change) {
        if (!node) return;
        prune();
        Entry& entry = looks_[node.get()];
        // An entry just made by the lookup has an empty reference and receives its node here.
        if (entry.node.lock() != node) entry = Entry{node, ColorLook{}};
        change(entry.look);
        // Default looks are not stored: addHue with 0 on a node without other effects leaves no
        // entry.
        if (entry.look == ColorLook{}) looks_.erase(node.get());
    }

private:
    struct Entry {
        WeakRef<Node> node;
        ColorLook look;
    };
    void prune() {
        for (auto it = looks_.begin(); it != looks_.end();) it = it->second.node.expired() ? looks_.erase(it) : ++it;
    }
    std::map<const Node*, Entry> looks_;
};

ColorLooks& looks() { return rt().get<ColorLooks>(); }

}  // namespace

void CColorUtil::addGray(const Ref<Node>& node) {
    looks().change(node, [](ColorLook& look) { look.gray = true; });
}

void CColorUtil::addBtnGray(const Ref<Node>& button) {
    looks().change(button, [](ColorLook& look) { look.grayWhenDisabled = true; });
}

void CColorUtil::addBtnGrayNormal(const Ref<Node>& button) {
    looks().change(button, [](ColorLook& look) { look.grayWhenNormal = true; });
}

void CColorUtil::addHue(const Ref<Node>& node, double degrees) {
    looks().change(node, [degrees](ColorLook& look) { look.hue = degrees; });
}

void CColorUtil::removeAllColor(const Ref<Node>& node) {
    looks().change(node, [](ColorLook& look) { look = ColorLook{}; });
}

ColorLook CColorUtil::lookOf(const Ref<Node>& node) { return node ? looks().get(node) : ColorLook{}; }

}  // namespace vek
