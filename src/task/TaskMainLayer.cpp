/*
 * Lists the current quest and shows its details and rewards, taken from the player data and the
 * quest table. init builds both scroll views and then runs the chain: listenMailListMsg fills
 * list_ and loadMailList draws it, selectMail picks a row, listenMailInfoMsg fills its details and
 * loadMailInfo draws them. list_ and details_ hold one entry per row in the same order, while row
 * indexes and selected_ count from 1, hence the index - 1 throughout.
 */
#include "task/TaskMainLayer.h"

#include <algorithm>

#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/Sprite.h"
#include "task/TaskLayer.h"

namespace vek {

namespace {

int currentQuest() { return shareVekMgr().getPlayerData().gBase["task"].asInt(0); }

// The window's goods icon: the record's icon, "ico_" before it for fragments, no badge.
std::string goodsIconFrame(int goodsId, ValueRef record) {
    const std::string icon = record["iconId"].asString();
    // Icon 12 gives "ico_12.png" for a fragment and "12.png" otherwise.
    return (isFragmentGoods(goodsId) ? "ico_" : "") + icon + ".png";
}

}  // namespace

Ref<TaskMainLayer> TaskMainLayer::create() { return makeScreen<TaskMainLayer>(); }

void TaskMainLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("mainBg", mainBg);
    b.member("infoBg", infoBg);
    b.member("findBtn", findBtn);
    b.member("zlp1", zlp1);
    b.member("zlp2", zlp2);
    b.member("pic1", pic1);
    b.member("pic2", pic2);
    b.member("pic3", pic3);
    b.member("value1", value1);
    b.member("value2", value2);
    b.member("value3", value3);
    b.handler("onFind", &TaskMainLayer::onFind);
    // onExit is overloaded with the base's, brought in by the using declaration, so the cast picks
    // the one that takes Args.
    b.handler("onExit", static_cast<void (TaskMainLayer::*)(const Args&)>(&TaskMainLayer::onExit));
}

void TaskMainLayer::init() {
    CCBReaderLoad(kLayout);
    // A background 500 high gives a list 360 high; without a background, 0 - 140 is raised to 0.
    const double listHeight = std::max(0.0, (mainBg ? mainBg->getContentSize().height : 0) - kListHeightInset);
    listView_ = ScrollView::create(Size{kListWidth, listHeight});
    listView_->setDirection(ScrollDirection::Vertical);
    listView_->setPosition(kListAt);
    if (mainBg) mainBg->addChild(listView_, -1);

    descView_ = ScrollView::create(kDescSize);
    descView_->setDirection(ScrollDirection::Vertical);
    descView_->setPosition(kDescAt);
    if (infoBg) infoBg->addChild(descView_, -1);

    listenMailListMsg();
    selectMail(Args::of(1));
}

void TaskMainLayer::listenMailListMsg() {
    const int quest = currentQuest();
    const std::optional<task::TaskRecord> record = task::loadTaskRecord(quest);
    list_.clear();
    list_.push_back(Row{record ? record->taskName : std::string(), quest});
    // The rows may now stand for another quest, so cached details are dropped and details_ gets
    // the length of list_.
    details_.assign(list_.size(), std::nullopt);
    loadMailList();
}

void TaskMainLayer::loadMailList() {
    for (const Ref<TaskListCell>& row : rows_) row->removeFromParentAndCleanup(true);
    rows_.clear();
    const double height = std::max(listView_->getViewSize().height, kRowHeight * static_cast<double>(list_.size()));
    listView_->setContentSize(Size{kListWidth, height});
    // The offset is measured from the bottom, so this brings the top row into view: with a view
    // 360 high, 6 rows make 480 and an offset of -120, while one row keeps 360 and 0.
    listView_->setContentOffset(Point{0, listView_->getViewSize().height - height});
    for (size_t i = 0; i < list_.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        Ref<TaskListCell> row = TaskListCell::create();
        row->init(index);
        row->setCellData(list_[i].title);
        row->setCallback(register_(this, &TaskMainLayer::selectMail));
        row->setPosition(0, height - kRowHeight * index);
        listView_->addChild(row);
        rows_.push_back(row);
    }
}

void TaskMainLayer::selectMail(const Args& list) {
    const int index = list.integer(1);
    // Rejects an index that has no row before it is used as index - 1 below; the old selection
    // stays.
    if (index < 1 || static_cast<size_t>(index) > list_.size()) return;
    selected_ = index;
    if (!details_[static_cast<size_t>(index - 1)]) listenMailInfoMsg();
    loadMailInfo();
}

void TaskMainLayer::listenMailInfoMsg() {
    const Row& row = list_[static_cast<size_t>(selected_ - 1)];
    // A quest without a record still gets details, all empty and zero, so the entry is filled and
    // loadMailInfo can dereference it.
    const task::TaskRecord record = task::loadTaskRecord(row.questId).value_or(task::TaskRecord{});
    Details details;
    details.desc = record.taskDesc;
    details.amounts[0] = record.gold;
    details.amounts[1] = record.copper;
    details.amounts[2] = record.wu;
    details.goods = record.prop;
    details_[static_cast<size_t>(selected_ - 1)] = std::move(details);
}

void TaskMainLayer::loadMailInfo() {
    if (selected_ < 1) return;
    const Details& details = *details_[static_cast<size_t>(selected_ - 1)];

    if (!descLabel_) {
        descLabel_ = Label::create("", "", kDescFontSize, Size{kDescWidth, 0}, TextHAlignment::Left);
        descLabel_->setColor(Color3B{0, 0, 0});
        descLabel_->setAnchorPoint(Point{0, 1});
        descView_->addChild(descLabel_);
    }
    descLabel_->setString(details.desc);
    // Measured after setString, as the label's height follows the text. A text 250 high makes the
    // content 250 and the offset -80, a short one keeps 170 and 0; either way its top is in view.
    const double height = std::max(kDescSize.height, descLabel_->getContentSize().height);
    descView_->setContentSize(Size{kDescSize.width, height});
    descLabel_->setPosition((kDescSize.width - kDescWidth) / 2, height);
    descView_->setContentOffset(Point{0, kDescSize.height - height});

    const Ref<Label> values[3] = {value1, value2, value3};
    for (size_t i = 0; i < 3; ++i) {
        if (values[i]) values[i]->setString("+" + std::to_string(details.amounts[i]));
    }
    // Goods after the second are not shown; a slot without goods gets null and is hidden.
    showSlot(zlp1, !details.goods.empty() ? &details.goods[0] : nullptr);
    showSlot(zlp2, details.goods.size() > 1 ? &details.goods[1] : nullptr);
}

void TaskMainLayer::showSlot(const Ref<Node>& slot, const GoodsEntry* goods) {
    if (!slot) return;
    slot->setVisible(goods != nullptr);
    if (!goods) return;
    ValueRef record = shareMap().getPropFromId(goods->i);
    if (auto icon = std::dynamic_pointer_cast<Sprite>(slot->getChildByTag(kIconTag))) {
        icon->setDisplayFrame(goodsIconFrame(goods->i, record));
    }
    if (auto name = std::dynamic_pointer_cast<Label>(slot->getChildByTag(kNameTag))) {
        name->setString(record["n"].isString() ? record["n"].asString() : std::string());
    }
    if (auto count = std::dynamic_pointer_cast<Label>(slot->getChildByTag(kCountTag))) {
        count->setString("x" + std::to_string(goods->c));
    }
}

void TaskMainLayer::onFind(const Args&) {
    // Counterpart of the HideAllBtn that TaskLayer::onTask opens before the window.
    openScreen(entryopen::ShowAllBtn);
    routeCurrentTask();
    // Comes last, since the parent may hold the final reference to this window; the routing before
    // it uses none of its members.
    close();
}

void TaskMainLayer::onExit(const Args&) {
    openScreen(entryopen::ShowAllBtn);
    close();
}

void TaskMainLayer::close() { removeFromParentAndCleanup(true); }

}  // namespace vek
