/*
 * Gives the meridian tabs and pop-ups their common text, label, marker and request helpers. The
 * position names live in one runtime slot, which loadPositionNames fills and positionName reads by
 * index. Label writing goes through setNodeText, which finds the node's real type by cast, so
 * callers can pass a layout node without knowing whether it is a Label or a LabelAtlas.
 */
#include "meridian/MeridianShared.h"

#include <array>

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/layout/CCBINode.h"
#include "host/ui/Toast1.h"
#include "meridian/MeridianRules.h"

namespace vek {

namespace {

// The index of a key is the position number, so a change of order here changes which name
// positionName returns for a position.
constexpr const char* kNameKeys[kPositions] = {"plus_gj", "plus_fy", "plus_qx", "plus_bj", "plus_mz",
                                               "plus_sb", "plus_gd", "plus_jr", "plus_ct"};
constexpr const char* kArrowLayout = "person/b_arrow1.ccbi";
constexpr const char* kFont = "fonts/label.ttf";
constexpr int kLevelLabelTag = 1;
constexpr double kArrowLift = 12;

struct PositionNames {
    std::array<std::string, kPositions> names;
};

}  // namespace

void loadPositionNames() {
    PositionNames& slot = rt().get<PositionNames>();
    for (int p = 0; p < kPositions; ++p) slot.names[static_cast<size_t>(p)] = shareVekMgr().getStringFromKey(kNameKeys[p]);
}

const std::string& positionName(int position) {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (position < 0 || position >= kPositions) return none;
    return rt().get<PositionNames>().names[static_cast<size_t>(position)];
}

void setNodeText(const Ref<Node>& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<Label>(node)) {
        if (label->getString() != text) label->setString(text);
    } else if (auto atlas = std::dynamic_pointer_cast<LabelAtlas>(node)) {
        if (atlas->getString() != text) atlas->setString(text);
    }
}

std::string nodeText(const Ref<Node>& node) {
    if (auto label = std::dynamic_pointer_cast<Label>(node)) return label->getString();
    if (auto atlas = std::dynamic_pointer_cast<LabelAtlas>(node)) return atlas->getString();
    return "";
}

void toastText(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

std::string serverText(ValueRef reply) { return UtilTools::GB2312ToUTF8(reply["desp"].asString()); }

std::string tableText(const std::string& key) { return shareVekMgr().getStringFromKey(key); }

void showButtonLevel(const Ref<Node>& button, int level) {
    if (!button) return;
    // Looking the label up by tag lets later calls rewrite the same label instead of stacking a
    // new one on the button.
    Ref<Node> label = button->getChildByTag(kLevelLabelTag);
    if (!label) {
        label = Label::create("", kFont, 18);
        const Size size = button->getContentSize();
        label->setPosition(size.width / 2, -10);
        button->addChild(label, 1, kLevelLabelTag);
    }
    setNodeText(label, "Lv" + std::to_string(level));
}

Ref<CCBINode> makeArrowMarker(Node& owner) {
    Ref<CCBINode> marker = CCBINode::create();
    marker->loadCCBIWithAnimation(kArrowLayout);
    owner.addChild(marker, 5);
    return marker;
}

void moveArrowMarker(const Ref<CCBINode>& marker, Node& owner, const Ref<Node>& button) {
    if (!marker || !button) return;
    const Size size = button->getContentSize();
    // The point is the middle of the button's width, 12 units beyond its height, in the button's
    // own space. It goes through world space because the marker is a child of `owner`, while the
    // button may sit under another parent.
    const Point world = button->convertToWorldSpace(Point{size.width / 2, size.height + kArrowLift});
    marker->setPosition(owner.convertToNodeSpace(world));
}

void sendRequest(const Value& request, Callback handler) { shareVekMgr().sendMsgFromQul(request, std::move(handler)); }

}  // namespace vek
