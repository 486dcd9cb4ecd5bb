/*
 * Builds the scrolling frame of a list and, separately, its row items. Both work from the same row
 * count, so callers must pass the same number to each or the rows miss their places.
 */
#include "faction/RowList.h"

#include "core/host/CCScrollMenuEx.h"
#include "faction/FactionMemberRules.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"

namespace vek {

RowList makeRowList(const Ref<Node>& area, Node& parent, size_t rows) {
    const Size viewSize = area ? area->getContentSize() : Size{};
    const double height = kFactionRowHeight * static_cast<double>(rows);
    RowList list;
    list.view = ScrollView::create(viewSize);
    list.view->setDirection(ScrollDirection::Vertical);
    list.view->setContentSize({viewSize.width, height});
    list.view->setPosition(0, 0);
    // Lines the content's top up with the view's top: 20 rows are 600 high, so a view of 400 gets
    // the offset -200.
    list.view->setContentOffset({0, viewSize.height - height});
    list.view->setTouchEnabled(height > viewSize.height);
    list.menu = CCScrollMenuEx::create();
    list.menu->setPosition(0, 0);
    if (area) list.menu->setTouchRect(area->worldBoundingBox());
    list.view->addChild(list.menu);
    if (area) {
        area->addChild(list.view);
    } else {
        parent.addChild(list.view);
    }
    return list;
}

Ref<MenuItem> makeRowItem(const Ref<Node>& area, size_t rows, int i, Callback tap) {
    const double width = area ? area->getContentSize().width : 0;
    Ref<MenuItem> item = MenuItem::create(std::move(tap));
    item->setContentSize({width, kFactionRowHeight});
    // Gives the item's centre, with y counted upwards: of 10 rows, row 1 sits at 285 and row 10 at
    // 15.
    item->setPosition(width / 2, kFactionRowHeight * (static_cast<double>(rows) - i) + kFactionRowHeight / 2);
    item->setTag(i);
    return item;
}

}  // namespace vek
