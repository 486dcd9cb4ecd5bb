/*
 * Fills an unlearned art's row from its entry, with fragments as held over needed, such as "3/10",
 * and hangs a glow on the icon when the entry is learnable. No flag records the glow: glows looks
 * for the child's tag.
 */
#include "wuxue/KongfuUnstudyCell.h"

#include "core/ArtRecord.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"

namespace vek {

Ref<KongfuUnstudyCell> KongfuUnstudyCell::create() { return makeScreen<KongfuUnstudyCell>(); }

void KongfuUnstudyCell::bindings(LayoutBindings& b) {
    b.member("iconSp", iconSp);
    b.member("nameLb", nameLb);
    b.member("countLb", countLb);
}

void KongfuUnstudyCell::init(const UnlearnedEntry& entry) {
    entry_ = entry;
    CCBReaderLoad(kLayout);
    setTag(entry.id);
    if (iconSp) iconSp->setDisplayFrame(unlearnedArtFrame(entry.id));
    if (nameLb) nameLb->setString(shareMap().getOutFromId(entry.id)["_kfName"].asString());
    if (countLb) countLb->setString(std::to_string(entry.held) + "/" + std::to_string(entry.needed));
    if (entry.learnable()) addIconGlow(iconSp, kGlowTag);
}

bool KongfuUnstudyCell::glows() const { return iconSp && iconSp->getChildByTag(kGlowTag); }

void addIconGlow(const Ref<Node>& icon, int tag) {
    // The tag lookup keeps a repeated call from stacking a second glow; a null icon is ignored.
    if (!icon || icon->getChildByTag(tag)) return;
    Ref<Node> glow = UtilTools::loadCCBIFromFile(KongfuUnstudyCell::kGlowLayout);
    if (!glow) return;
    const Size size = icon->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    icon->addChild(glow, 1, tag);
}

}  // namespace vek
