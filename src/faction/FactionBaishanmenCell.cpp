/*
 * Draws one rival faction over a progress bar and turns raw touches into a selection. Touch phases
 * set the taken and dragged flags, and only a release that passes both runs the fill and calls the
 * list's handler with the row's index. The list answers by stopping the bars of the other rows.
 */
#include "faction/FactionBaishanmenCell.h"

#include <cmath>

#include "core/host/DataMap.h"
#include "faction/FactionLabels.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Menu.h"
#include "host/engine/SpriteFrameCache.h"

namespace vek {

namespace {

// Marks the fill action so that it can be found and stopped later.
constexpr int kFillTag = 0x4253;

}  // namespace

Ref<FactionBaishanmenCell> FactionBaishanmenCell::create() { return makeScreen<FactionBaishanmenCell>(); }

void FactionBaishanmenCell::bindings(LayoutBindings& b) {
    b.member("name", name);
    b.member("faction", faction);
    b.member("level", level);
    b.member("count", count);
}

void FactionBaishanmenCell::init(const std::vector<RivalFaction>& rows, int index) {
    index_ = index;
    CCBReaderLoad(kLayout);
    setLabelText(name, std::to_string(index));
    // An index outside the list leaves the three faction labels as the layout has them.
    if (index >= 1 && static_cast<size_t>(index) <= rows.size()) {
        const RivalFaction& row = rows[static_cast<size_t>(index - 1)];
        setLabelText(faction, row.groupname);
        setLabelText(level, std::to_string(row.level));
        setLabelText(count, std::to_string(row.members));
    }
    SpriteFrameCache& frames = rt().get<SpriteFrameCache>();
    // The frame file is read only if the bar's frame isn't cached yet, so later rows reuse it.
    if (!frames.hasFrame(kBarFrame)) frames.addFramesFromFile(DataMap::resourceDir() + "/" + kFrames);
    Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(kBarFrame);
    sprite->setColor(kBarTint);
    bar_ = ProgressTimer::create(sprite);
    bar_->setType(ProgressType::Bar);
    // The midpoint at the left edge and a change rate in x alone make the bar grow from left to
    // right.
    bar_->setMidpoint({0, 0.5});
    bar_->setBarChangeRate({1, 0});
    bar_->setScaleX(kBarStretch);
    bar_->setAnchorPoint({0, 0.5});
    bar_->setPosition(0, 0);
    bar_->setPercentage(0);
    addChild(bar_, -1);
    registerScriptTouchHandler(register_(this, &FactionBaishanmenCell::onTouch), kMenuTouchPriority, false);
}

// The bar is anchored at the middle of its left edge on the row's origin, so y is tested on both
// sides of 0. For a sprite 30 high, y = 14 is on the bar and y = 15 is not.
bool FactionBaishanmenCell::onBar(Point local) const {
    if (!bar_) return false;
    const Size size = bar_->getSprite() ? bar_->getSprite()->getContentSize() : Size{};
    return local.x >= 0 && local.x <= size.width && std::abs(local.y) < size.height / 2;
}

void FactionBaishanmenCell::onTouch(const Args& args) {
    const std::string phase = args.text(1);
    const Point local = convertToNodeSpace({args.number(2), args.number(3)});
    if (phase == "began") {
        taken_ = onBar(local);
        dragged_ = false;
        pressedAt_ = local;
        return;
    }
    // Moving off the bar keeps the touch, which may come back; ending it there gives it up.
    if (!taken_ || !onBar(local)) {
        if (phase != "moved") taken_ = false;
        return;
    }
    if (phase == "moved") {
        // Measured from the press and never undone within the touch: from y = 2, reaching 17 is
        // still a tap, while 18 makes it a drag even if the finger returns.
        if (std::abs(local.y - pressedAt_.y) > kDragLimit) dragged_ = true;
        return;
    }
    if (phase == "ended" && !dragged_) select();
    dragged_ = false;
    taken_ = false;
}

void FactionBaishanmenCell::select() {
    if (bar_) {
        // A running fill is stopped first, so selecting the row again starts from empty instead of
        // running two fills at once.
        bar_->stopActionByTag(kFillTag);
        bar_->setPercentage(0);
        Ref<Action> fill = ProgressTo::create(kFillTime, 100);
        fill->setTag(kFillTag);
        bar_->runAction(fill);
    }
    if (select_) select_(index_);
}

void FactionBaishanmenCell::stopAction() {
    if (!bar_) return;
    bar_->stopActionByTag(kFillTag);
    bar_->setPercentage(0);
}

}  // namespace vek
