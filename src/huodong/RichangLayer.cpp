/*
 * Builds a page of daily events: a grid of icon buttons, a mark over the chosen one, and that
 * event's name, reward and description. initLayer loads the layout and makes the mark, then fills
 * the grid and the details; a tap on an icon comes back in through updataRight. The list is not
 * stored but fetched through the virtual events() at each step, and a position counted from 1 ties
 * the icon, the mark and the join button to one entry.
 */
#include "huodong/RichangLayer.h"

#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"
#include "host/engine/Sprite.h"
#include "huodong/DailyActivity.h"
#include "huodong/DailyRules.h"
#include "huodong/SelectAnimation.h"

namespace vek {

Ref<RichangLayer> RichangLayer::create() { return makeScreen<RichangLayer>(); }

void RichangLayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("huodongName", huodongName);
    b.member("miaoshu", miaoshu);
    b.member("jiangli", jiangli);
    b.handler("onCanjia", &RichangLayer::onCanjia);
}

// The pointer is borrowed from the list the owner holds, so callers use it within one call and do
// not keep it. It is null once the owner is gone or while it has no list, and each caller tests
// for that.
const RiChangData* RichangLayer::events() const {
    const Ref<DailyActivity> owner = owner_.lock();
    return owner ? owner->rcData().get() : nullptr;
}

Ref<SelectAnimation> RichangLayer::makeMark() const { return SelectAnimation::create(); }

void RichangLayer::joinEvent(DailyActivity& owner, int type) const { owner.join(type); }

void RichangLayer::initLayer(DailyActivity& owner) {
    // Held weakly, so the tab does not keep its owner alive.
    owner_ = weakOf(&owner);
    CCBReaderLoad(kLayout);
    mark_ = makeMark();
    mark_->init();
    // The mark waits to the left of the layer's origin until updataRight puts it on an icon; with
    // an empty list it stays there.
    mark_->setPosition(kMarkParked);
    addChild(mark_, 1);
    selected_ = 0;
    updataLeft();
    const RiChangData* list = events();
    if (list && list->getSize() > 0) updataRight(1);
}

void RichangLayer::updataLeft() {
    // The old grid is found by its tag and removed first, so a second call replaces the icons
    // instead of stacking another menu on them.
    if (Ref<Node> old = getChildByTag(kGridTag)) old->removeFromParentAndCleanup(true);
    Ref<Menu> grid = Menu::create();
    grid->setPosition({0, 0});
    const RiChangData* list = events();
    for (int position = 1; list && position <= list->getSize(); ++position) {
        // Positions count from 1 and list indexes from 0, so the third icon has tag 3 and shows
        // index 2.
        const DailyEvent event = *list->getDataByIndex(position - 1);
        Ref<MenuItem> item = MenuItem::create(
            register_(this, [position](RichangLayer& tab, const Args&) { tab.updataRight(position); }));
        item->setContentSize(kIconSize);
        item->setAnchorPoint({0.5, 0.5});
        item->setPosition(daily::eventPlace(position));
        item->setTag(position);
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(event.icon + ".png");
        icon->setPosition({kIconSize.width / 2, kIconSize.height / 2});
        item->addChild(icon);
        decorateIcon(*item, event);
        grid->addChild(item);
    }
    addChild(grid, 0, kGridTag);
}

Ref<ScrollView> RichangLayer::descriptionBox() const {
    return std::dynamic_pointer_cast<ScrollView>(getChildByTag(kDescTag));
}

void RichangLayer::updataRight(int position) {
    const RiChangData* list = events();
    const std::optional<DailyEvent> event = list ? list->getDataByIndex(position - 1) : std::nullopt;
    // A missing list or entry returns before selected_ changes, so the earlier selection and its
    // details stay together on screen.
    if (!event) return;
    selected_ = position;
    mark_->setPosition(daily::eventPlace(position));

    if (jiangli) {
        jiangli->removeAllChildren();
        Ref<StrokeLabel> reward =
            StrokeLabel::create(UtilTools::GB2312ToUTF8(event->present), kFont, kRewardFontSize, 1, Color3B{0, 0, 0});
        reward->setColor({255, 255, 255});
        const Size size = jiangli->getContentSize();
        reward->setPosition({size.width / 2, size.height / 2});
        jiangli->addChild(reward);
    }
    if (huodongName) huodongName->setString(UtilTools::GB2312ToUTF8(event->name));

    if (Ref<Node> old = getChildByTag(kDescTag)) old->removeFromParentAndCleanup(true);
    const std::string desp = UtilTools::GB2312ToUTF8(event->desp);
    // miaoshu serves as a template: the scrolling text takes its font, size and position. Without
    // it the text uses kFont at size 18, placed around the origin.
    const double fontSize = miaoshu ? miaoshu->getFontSize() : 18;
    // The text is measured with no wrap width, and the rules turn that size into the label's
    // height, the starting offset and whether the box scrolls.
    const Size laidOut = Label::measure(desp, fontSize);
    const daily::DescriptionBox box = daily::descriptionBox(laidOut.width, laidOut.height);
    Ref<Label> text = Label::create(desp, miaoshu ? miaoshu->getFontName() : kFont, fontSize,
                                    Size{daily::kDescWidth, box.labelHeight}, TextHAlignment::Left);
    text->setColor({0, 0, 0});
    text->setAnchorPoint({0, 0});
    text->setPosition({0, 0});
    Ref<ScrollView> view = ScrollView::create(Size{daily::kDescWidth, daily::kDescHeight});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentSize({daily::kDescWidth, box.labelHeight});
    view->addChild(text);
    view->setContentOffset({0, box.offsetY});
    view->setTouchEnabled(box.scrolls);
    const Point at = miaoshu ? miaoshu->getPosition() : Point{};
    // Half the box is taken off each axis, so the view's centre falls on the template's position.
    view->setPosition({at.x - daily::kDescWidth / 2, at.y - daily::kDescHeight / 2});
    addChild(view, 0, kDescTag);
}

void RichangLayer::onCanjia(const Args&) {
    const RiChangData* list = events();
    const std::optional<DailyEvent> event = list ? list->getDataByIndex(selected_ - 1) : std::nullopt;
    // This strong reference keeps the owner alive while joinEvent runs.
    Ref<DailyActivity> owner = owner_.lock();
    if (!event || !owner) return;
    joinEvent(*owner, event->type);
}

}  // namespace vek
