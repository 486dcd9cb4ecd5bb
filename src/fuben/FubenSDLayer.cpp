/*
 * Plays a sweep result into a scroll view row by row, then lets the dialog be closed. init sizes
 * the view from the background and starts a repeating timer; reorderParticles adds a row per tick,
 * and complete stops the timer and narrows the allowed area. The size of rows_ marks the progress:
 * it picks the next sweep and tells when the last one is in.
 */
#include "fuben/FubenSDLayer.h"

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/actions/CallFuncN.h"
#include "host/engine/actions/MoveBy.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

Ref<FubenSDLayer> FubenSDLayer::create() { return makeScreen<FubenSDLayer>(); }

void FubenSDLayer::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("mainBg", mainBg);
    b.member("warnTxt", warnTxt);
}

void FubenSDLayer::init(const Args& packed) {
    CCBReaderLoad(kLayout);
    const Size screen = rt().get<Director>().getWinSize();
    setAllowSize(0, 0, screen.width, screen.height);
    if (warnTxt) warnTxt->setVisible(false);
    sweeps_ = fuben::sweepsOf(packed.value(2));

    const Size bg = mainBg ? mainBg->getContentSize() : Size{};
    const Size view{bg.width - 10, bg.height - 50};
    scroll_ = ScrollView::create(view);
    scroll_->setDirection(ScrollDirection::Vertical);
    scroll_->setTouchEnabled(true);
    scroll_->setPosition({5, 60});
    scroll_->setContentSize(view);
    // Two rows fill the view: a background 450 high gives a view of 400 and a step of 200.
    step_ = view.height / 2;
    if (mainBg) mainBg->addChild(scroll_);

    if (sweeps_.empty()) {
        complete();
        return;
    }
    // The timer id is stored before the first row is made, because a single sweep completes inside
    // that call and complete needs the id to stop the timer.
    timer_ = schedule(register_(this, &FubenSDLayer::reorderParticles), kRowSeconds);
    reorderParticles();
}

void FubenSDLayer::reorderParticles(const Args&) {
    if (complete_ || rows_.size() >= sweeps_.size()) {
        complete();
        return;
    }
    // The new row is not in rows_ yet, so it gets its own slide below and is not moved twice.
    for (const Ref<FubenSDInfoCell>& row : rows_) row->runAction(MoveBy::create(kSlideSeconds, {0, step_}));

    Ref<FubenSDInfoCell> row = FubenSDInfoCell::create();
    row->init(sweeps_, static_cast<int>(rows_.size()) + 1, register_(this, &FubenSDLayer::popupTips));
    row->setPosition({scroll_->getViewSize().width / 2, -step_});
    row->runAction(Sequence::create({MoveBy::create(kSlideSeconds, {0, step_}),
                                     CallFuncN::create(Callback([](const Args& args) {
                                         playAction(args.as<Node>(1));
                                     }))}));
    scroll_->addChild(row);
    rows_.push_back(row);

    // Two rows fit the initial content size; a third with a step of 200 makes it 600 high.
    if (rows_.size() > 2) {
        scroll_->setContentSize({scroll_->getViewSize().width, static_cast<double>(rows_.size()) * step_});
    }
    if (rows_.size() >= sweeps_.size()) complete();
}

void FubenSDLayer::complete() {
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
    if (complete_) return;
    complete_ = true;
    if (warnTxt) warnTxt->setVisible(true);
    if (!mainBg) return;
    const Size size = mainBg->getContentSize();
    // The position is treated as the background's middle in world space: a centre of (480, 320)
    // and a size of 600 by 400 give a rectangle from (180, 120).
    const Point centre = mainBg->getParent() ? mainBg->getParent()->convertToWorldSpace(mainBg->getPosition())
                                             : mainBg->getPosition();
    setAllowSize(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void FubenSDLayer::popupTips(const Args& args) { tips_.popupTips(args); }

}  // namespace vek
