/*
 * Shows the two activity rows and opens the dialog behind the one pressed. init() creates the rows
 * and gives both the same join handler, which tells them apart by index. The glow is turned on by
 * setWarn() and goes out when that row's dialog opens.
 */
#include "faction/FactionActivityLayer.h"

#include "faction/FactionActivityCell.h"
#include "faction/FactionActivityRules.h"
#include "faction/FactionBaishanmen.h"
#include "faction/FactionJinxiang.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<FactionActivityLayer> FactionActivityLayer::create() { return makeScreen<FactionActivityLayer>(); }

void FactionActivityLayer::init(std::optional<int> factionLev, std::optional<int> /*factionNum*/) {
    factionLev_ = factionLev;
    view_ = ScrollView::create(kViewSize);
    view_->setDirection(ScrollDirection::Vertical);
    // The content is exactly as large as the view, so there is nothing to scroll.
    view_->setTouchEnabled(false);
    view_->setContentSize(kViewSize);
    addChild(view_);
    for (int index = 1; index <= 2; ++index) {
        Ref<FactionActivityCell> cell = FactionActivityCell::create();
        cell->init(index);
        cell->setJoinFunc(register_(this, &FactionActivityLayer::joinCallback));
        cell->setAnchorPoint({0, 1});
        // Rows hang from their top left corner: row 1 starts at the view's top edge and row 2 one
        // kRowGap lower.
        cell->setPosition(0, kViewSize.height - kRowGap * (index - 1));
        view_->addChild(cell);
        rows_[index - 1] = cell;
    }
}

Ref<FactionActivityCell> FactionActivityLayer::row(int index) const {
    // Rows count from 1 and the array from 0; an index outside 1 to 2 gives null.
    return index >= 1 && index <= 2 ? rows_[index - 1] : nullptr;
}

void FactionActivityLayer::setWarn(const ActivityHint& hint) {
    // Only a 1 has an effect; other values leave a glow that is already on as it is.
    if (hint.jinxiang == 1 && rows_[0]) rows_[0]->setWarn(true);
    if (hint.baishanmen == 1 && rows_[1]) rows_[1]->setWarn(true);
}

void FactionActivityLayer::joinCallback(const Args& args) {
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    const int index = args.integer(1);
    if (index == 1) {
        Ref<FactionJinxiang> dialog = FactionJinxiang::create();
        dialog->init();
        scene->addChild(dialog, kDialogZOrder);
        if (rows_[0]) rows_[0]->setWarn(false);
        return;
    }
    if (index != 2) return;
    // Uses the faction level given to init(). A refusal returns before the glow is cleared, so the
    // hint stays on until the challenge really opens.
    if (!challengeOpens(factionLev_)) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextFactionLevelLow);
        return;
    }
    Ref<FactionBaishanmen> dialog = FactionBaishanmen::create();
    dialog->init();
    scene->addChild(dialog, kDialogZOrder);
    if (rows_[1]) rows_[1]->setWarn(false);
}

}  // namespace vek
