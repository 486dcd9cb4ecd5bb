/*
 * Fills one faction row from its layout and switches its two visual states, the highlight and the
 * application mark. init must run first, since it loads the layout and hands the labels to the
 * highlight. The mark is a child found by its tag, so no separate flag has to be kept in step with
 * it.
 */
#include "faction/FactionOtherCell.h"

#include "faction/FactionLabels.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

constexpr double kMarkScale = 0.5;

}  // namespace

Ref<FactionOtherCell> FactionOtherCell::create() { return makeScreen<FactionOtherCell>(); }

void FactionOtherCell::bindings(LayoutBindings& b) {
    b.member("rank", rank);
    b.member("name", name);
    b.member("level", level);
    b.member("members", members);
    b.member("domain", domain);
}

void FactionOtherCell::init(int rankNumber, const std::string& displayName, int levelNumber, int memberCount,
                            int prestige) {
    CCBReaderLoad(kLayout);
    name_ = displayName;
    setLabelText(rank, std::to_string(rankNumber));
    setLabelText(name, displayName);
    setLabelText(level, std::to_string(levelNumber));
    setLabelText(members, std::to_string(memberCount));
    setLabelText(domain, std::to_string(prestige));
    highlight_.attach(*this, {rank, name, level, members, domain});
}

void FactionOtherCell::setProgress() { highlight_.on(kHighlightTime); }

void FactionOtherCell::cancelProgress() { highlight_.off(); }

void FactionOtherCell::setApplyIcon() {
    // A second call must not add another child under the same tag, since cancelApplyIcon removes a
    // single one.
    if (hasApplyIcon()) return;
    Ref<Sprite> mark = Sprite::createWithSpriteFrameName("sign_sqz.png");
    mark->setScale(kMarkScale);
    mark->setAnchorPoint({0, 0.5});
    mark->setPosition(0, getContentSize().height / 2);
    addChild(mark, 1, kMarkTag);
}

void FactionOtherCell::cancelApplyIcon() {
    if (Ref<Node> mark = getChildByTag(kMarkTag)) mark->removeFromParent();
}

}  // namespace vek
