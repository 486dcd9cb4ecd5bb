/*
 * Fills each totals pop-up once, from the levels in the player data and a data table, then hangs
 * it over the parent. The layout is loaded first because the labels are looked up in it by name.
 * The numbers are not followed afterwards, so a later raise needs a new pop-up.
 */
#include "meridian/JmAddLayer.h"

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "meridian/MeridianRules.h"
#include "meridian/MeridianShared.h"

namespace vek {

namespace {

constexpr int kPopupZOrder = 20;

std::string attrName(int position) { return "attrTf" + std::to_string(position + 1); }

}  // namespace

Ref<JmAddLayer> JmAddLayer::create() { return makeScreen<JmAddLayer>(); }

void JmAddLayer::initAndShow(Node& parent) {
    CCBReaderLoad(kLayout);
    const Levels mai = levelsOf(shareVekMgr().getPlayerData().gRole["mai"]);
    const ValueRef table = shareMap().getDataFormFile("jingmai.data");
    for (int p = 0; p < kPositions; ++p) {
        setNodeText(getNode(attrName(p)), "+" + std::to_string(meridianBonus(table, mai[static_cast<size_t>(p)], p)));
    }
    // shared_from_this() needs an object that a Ref already owns, so call initAndShow() on what
    // create() returned.
    parent.addChild(std::static_pointer_cast<Node>(shared_from_this()), kPopupZOrder);
}

Ref<JingJieAddLayer> JingJieAddLayer::create() { return makeScreen<JingJieAddLayer>(); }

void JingJieAddLayer::initAndShow(Node& parent) {
    CCBReaderLoad(kLayout);
    const Levels realms = levelsOf(shareVekMgr().getPlayerData().gRole["jingjie"]);
    const ValueRef table = shareMap().getDataFormFile("jingjie.data");
    for (int p = 0; p < kPositions; ++p) {
        setNodeText(getNode(attrName(p)), "+" + percentText(realmView(table, realms[static_cast<size_t>(p)]).bonus));
    }
    parent.addChild(std::static_pointer_cast<Node>(shared_from_this()), kPopupZOrder);
}

}  // namespace vek
