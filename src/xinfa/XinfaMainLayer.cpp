/*
 * Shows the chain of stages and activates the next one. init loads the layouts and, after a short
 * delay, initReal reads the rows and creates the strip. buildStones then lays out every stone from
 * level_, which counts the active stages and so also indexes the next stage's row. Drags go
 * through onPage and taps through onStone. An accepted activation reply first updates the level
 * and the soul, then rebuilds the stones, which are drawn from both.
 */
#include "xinfa/XinfaMainLayer.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/Pack.h"
#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "core/host/GuideClick.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Sprite.h"
#include "meridian/MeridianShared.h"
#include "xinfa/ShortagePrompt.h"
#include "xinfa/XinfaItem.h"

namespace vek {

namespace {

constexpr double kStripInset = 13;
constexpr const char* kLastStageFrame = "pic_xf6.png";
constexpr double kLastStageShift = 20;
constexpr int kNextStoneZ = 5;

int soulHeld() { return GlobalData::getInstance().getBase2Data().huen; }

}  // namespace

Ref<XinfaMainLayer> XinfaMainLayer::create() { return makeScreen<XinfaMainLayer>(); }

void XinfaMainLayer::bindings(LayoutBindings& b) {
    b.member("rollBg", rollBg);
    b.member("count", count);
    b.member("cost", cost);
    b.member("number", number);
    b.member("enableBtn", enableBtn);
    b.member("btnAni", btnAni);
    b.member("arrowLeft", arrowLeft);
    b.member("arrowRight", arrowRight);
    b.handler("onEnable", &XinfaMainLayer::onEnable);
    b.handler("onExit", &XinfaMainLayer::onExit);
}

void XinfaMainLayer::init() {
    CCBReaderLoad(kLayout);
    CCBReaderLoad(kGlowLayout);
    if (btnAni && enableBtn) btnAni->setPosition(enableBtn->convertToWorldSpaceAR(Point{}));
    if (arrowLeft) arrowLeft->setVisible(false);
    if (arrowRight) arrowRight->setVisible(false);
    // init clears the flag, so defeat mode has to be set after it.
    isDefeat_ = false;
    level_ = shareVekMgr().getPlayerXinfaLev();
    // The node runs this action itself, so a strong reference in the callback would keep a removed
    // screen alive while the action is held.
    WeakRef<XinfaMainLayer> weak = std::static_pointer_cast<XinfaMainLayer>(shared_from_this());
    runAction(Sequence::create({DelayTime::create(kBuildDelay), CallFunc::create([weak] {
                                    if (Ref<XinfaMainLayer> self = weak.lock()) self->initReal();
                                })}));
}

void XinfaMainLayer::initReal() {
    if (built_) return;
    built_ = true;
    reflushWuhunCount();
    // The rows come before the clamp, whose upper bound is their number; an empty table brings the
    // level to 0.
    rows_ = readXinfaRows(shareMap().getDataFormFile("xinfa.data"));
    // A host level outside the chain reads as its nearest end.
    level_ = std::clamp(level_, 0, stageCount());
    const Size frame = rollBg ? rollBg->getContentSize() : Size{};
    const Size view{std::max(0.0, frame.width - kStripInset), frame.height};
    strip_ = AutoScrollView::create(view);
    strip_->setDirection(ScrollDirection::Horizontal);
    strip_->setCellSize(view);
    strip_->setTouchEndCallback(register_(this, &XinfaMainLayer::onPage));
    if (rollBg) rollBg->addChild(strip_);
    buildStones();
}

void XinfaMainLayer::reflushWuhunCount(const Args&) { setNodeText(count, std::to_string(soulHeld())); }

// Menu children are tagged with their stage number, which buildStones sets and onStone reads back.
// Before the first build there is no menu and the result is null.
Ref<MenuItem> XinfaMainLayer::stoneItem(int stage) const {
    return menu_ ? std::dynamic_pointer_cast<MenuItem>(menu_->getChildByTag(stage)) : nullptr;
}

Ref<XinfaItem> XinfaMainLayer::stone(int stage) const {
    auto item = std::dynamic_pointer_cast<MenuItemSprite>(stoneItem(stage));
    return item ? std::dynamic_pointer_cast<XinfaItem>(item->getNormalImage()) : nullptr;
}

void XinfaMainLayer::buildStones() {
    if (!strip_) return;
    // The old menu takes its stones with it, so a rebuild leaves no two items with the same tag.
    if (menu_) menu_->removeFromParent();
    const int stages = stageCount();
    // Level 6 of 36 gives two pages, because stage 7, the next one, stands on page 2. The content
    // is made that wide, although stones are built for every stage.
    pages_ = reachablePages(level_, stages);
    const Size view = strip_->getViewSize();
    strip_->setContentSize(Size{view.width * pages_, view.height});
    menu_ = CCScrollMenuEx::create();
    menu_->setPosition(0, 0);
    if (rollBg) menu_->setTouchRect(rollBg->worldBoundingBox());
    strip_->addChild(menu_);
    const double slot = view.width / kStonesPerPage;
    for (int i = 1; i <= stages; ++i) {
        const XinfaRow& row = rows_[static_cast<size_t>(i - 1)];
        // Stage 8 gets place 2 on page 2; in a view 600 wide a slot is 100, so its centre lies at
        // 600 + 1.5 * 100 = 750.
        const int place = (i - 1) % kStonesPerPage + 1;
        Ref<XinfaItem> item = XinfaItem::create();
        item->init(place);
        item->setXinfaName(row.name);
        const Ref<Node> pic = item->getNode("pic");
        if (i > level_) {
            if (pic) CColorUtil::addGray(pic);
            item->setStatus(false);
            // While inactive, the last stage gets a second grey picture, one z-order below its own
            // and shifted 20 to the right.
            if (i == stages && pic && pic->getParent()) {
                Ref<Sprite> behind = Sprite::createWithSpriteFrameName(kLastStageFrame);
                CColorUtil::addGray(behind);
                behind->setPosition(pic->getPositionX() + kLastStageShift, pic->getPositionY());
                pic->getParent()->addChild(behind, pic->getZOrder() - 1);
            }
        } else if (const std::optional<Color3B> tint = pageTint(pageOfStage(i)); tint && pic) {
            pic->setColor(*tint);
        }
        if (i == level_ + 1) item->setEffect();
        Ref<MenuItemSprite> tap = MenuItemSprite::create(item, nullptr, nullptr, register_(this, &XinfaMainLayer::onStone));
        const int page = pageOfStage(i);
        tap->setPosition((page - 1) * view.width + (place - 0.5) * slot, view.height / 2);
        // The next stone is raised over its neighbours so that they do not cover its effect.
        menu_->addChild(tap, i == level_ + 1 ? kNextStoneZ : 0, i);
    }
    showPage(pages_);
    // Settled before rows_[level_] is read: with all stages active, level_ equals the row count
    // and would index past the end. An empty table takes the same branch.
    const bool allActive = level_ >= stages;
    setNodeText(cost, allActive ? "0" : std::to_string(rows_[static_cast<size_t>(level_)].soul));
    if (allActive) {
        if (btnAni) btnAni->setVisible(false);
        if (enableBtn) enableBtn->setEnabled(false);
    } else {
        const XinfaRow& next = rows_[static_cast<size_t>(level_)];
        // Level and soul decide only the glow. The button stays enabled, so a tap still lets
        // onEnable name the level needed, or the server refuse for lack of soul.
        const bool ready = shareVekMgr().getPlayerData().roleLevel() >= next.openLev && soulHeld() >= next.soul;
        if (btnAni) btnAni->setVisible(ready);
        if (enableBtn) enableBtn->setEnabled(true);
    }
}

// Scrolls the strip itself, unlike onPage, which only follows a drag. Pages count from 1 here and
// from 0 in the strip.
void XinfaMainLayer::showPage(int page) {
    page_ = page;
    setNodeText(number, pageTitle(page));
    if (strip_) strip_->scrollToPage(page - 1);
    const PageArrows arrows = pageArrows(page, pages_);
    if (arrowLeft) arrowLeft->setVisible(arrows.left);
    if (arrowRight) arrowRight->setVisible(arrows.right);
    for (int i = 1; i <= stageCount(); ++i) {
        // Disabling the other pages' items keeps stones outside the shown page from taking taps.
        if (Ref<MenuItem> item = stoneItem(i)) item->setEnabled(pageOfStage(i) == page);
    }
}

void XinfaMainLayer::onPage(const Args&) {
    if (!strip_) return;
    const std::optional<int> page = turnedPage(page_, pages_, strip_->getMoveDirect());
    if (!page) return;
    page_ = *page;
    setNodeText(number, pageTitle(page_));
    const PageArrows arrows = pageArrows(page_, pages_);
    if (arrowLeft) arrowLeft->setVisible(arrows.left);
    if (arrowRight) arrowRight->setVisible(arrows.right);
    for (int i = 1; i <= stageCount(); ++i) {
        if (Ref<MenuItem> item = stoneItem(i)) item->setEnabled(pageOfStage(i) == page_);
    }
}

void XinfaMainLayer::onStone(const Args& args) {
    Ref<Node> item = args.as<Node>(2);
    // A missing sender reads as stage 0 and is refused along with numbers beyond the rows, which
    // keeps the index below in range.
    const int stage = item ? item->getTag() : 0;
    if (stage < 1 || stage > stageCount()) return;
    Ref<XinfaInfoLayer> info = XinfaInfoLayer::create();
    info->init(rows_[static_cast<size_t>(stage - 1)]);
    addChild(info, 20);
}

void XinfaMainLayer::onEnable(const Args&) {
    // There is nothing to activate before the delayed build has read the rows, or once all stages
    // are active.
    if (!built_ || level_ >= stageCount()) return;
    const int openLev = rows_[static_cast<size_t>(level_)].openLev;
    if (shareVekMgr().getPlayerData().roleLevel() < openLev) {
        toastText("等级" + std::to_string(openLev) + "可激活！");
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", XINFA_ID);
    shareVekMgr().sendMsgFromQul(request, register_(this, &XinfaMainLayer::onEnableData));
}

void XinfaMainLayer::onEnableData(const Args& args) {
    if (!isRunning()) return;  // closed while the request was out
    const ValueRef reply = args.value(2);
    const std::string text = serverText(reply);
    if (reply["result"].asInt(-1) != 0) {
        // The refusal is recognised by its exact text, so kShortOfSoul must match the server's
        // wording; any other text is only shown as a toast.
        if (text == kShortOfSoul) {
            Ref<XinfaPrompt> prompt = XinfaPrompt::create();
            prompt->init(register_(this, &XinfaMainLayer::reflushWuhunCount));
            addChild(prompt, 20);
        } else if (!text.empty()) {
            toastText(text);
        }
        return;
    }
    if (!text.empty()) toastText(text);
    // An unchanged or refused level ends here, without a rebuild and without taking the reply's
    // soul.
    switch (judgeNewLevel(reply["inLev"], level_, stageCount())) {
        case NewLevel::Same: return;
        case NewLevel::Refused:
            logWarn("inner method: reply level " + reply["inLev"].toCompactString() + " refused");
            return;
        case NewLevel::Taken: break;
    }
    level_ = reply["inLev"].asInt();
    shareVekMgr().setPlayerXinfaLev(level_);
    Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    // The soul is replaced only by an integer, and before the two calls below, which read it for
    // the count and the glow.
    if (reply["huen"].isInt()) base2.huen = reply["huen"].asInt(base2.huen);
    reflushWuhunCount();
    buildStones();
}

void XinfaMainLayer::onExit(const Args&) {
    Ref<XinfaMainLayer> keep = std::static_pointer_cast<XinfaMainLayer>(shared_from_this());
    // Leaving during this guide step removes the pointer and reports kGuideDone without a handler
    // for the reply.
    if (shareVekMgr().getCurGuideId() == kGuideStep) {
        if (Ref<GuideClick> pointer = GuideClick::current()) pointer->removeFromParent();
        Value request = Value::object();
        VekMgr::addJsonInt(request, "cmd", command_set_guideId);
        VekMgr::addJsonInt(request, "sign", kGuideDone);
        shareVekMgr().sendMsgFromQul(request);
    }
    if (!isDefeat_) {
        openScreen("MainUILayer.showAllBtn");
        openScreen("MainUILayer.updateXingfa");
    }
    removeFromParent();
}

}  // namespace vek
