/*
 * Takes a page from button press to rows on screen. choose records the page and calls openPage,
 * which either builds from the cache in GlobalData or sends a command whose reply comes back
 * through onPageReply. Both paths meet in buildPage, which makes a view if none is held and puts
 * it on screen. While a reply is awaited, chosen_ already names the new page and showing_ does
 * not. Each view carries a generation number that timed rows compare before touching it. init has
 * to follow create, since it loads the layout and opens the first page.
 */
#include "toplist/TopListLayer.h"

#include "core/Openers.h"
#include "core/host/CColorUtil.h"
#include "core/host/StrokeLabel.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItem.h"

namespace vek {

namespace {

constexpr const char* kShowHubButtons = "MainUILayer.showAllBtn";

Ref<StrokeLabel> outlined(const std::string& text, Color3B colour) {
    Ref<StrokeLabel> label = StrokeLabel::create(text, TopListLayer::kLabelFont, TopListLayer::kTextSize,
                                                 TopListLayer::kStroke, Color3B{0, 0, 0});
    label->setColor(colour);
    return label;
}

}  // namespace

Ref<TopListLayer> TopListLayer::create() { return makeScreen<TopListLayer>(); }

void TopListLayer::bindings(LayoutBindings& b) {
    b.member("powerBtn", powerBtn);
    b.member("levelBtn", levelBtn);
    b.member("groupBtn", groupBtn);
    b.member("topBg", topBg);
    b.handler("powerTop", &TopListLayer::powerTop);
    b.handler("rankTop", &TopListLayer::rankTop);
    b.handler("groupTop", &TopListLayer::groupTop);
    // The cast picks the overload taking Args; the using declaration also makes the base class's
    // onExit visible, so the bare name would be ambiguous.
    b.handler("onExit", static_cast<void (TopListLayer::*)(const Args&)>(&TopListLayer::onExit));
}

void TopListLayer::init() {
    CCBReaderLoad(kLayout);
    for (const Ref<Node>& button : {powerBtn, levelBtn, groupBtn}) {
        if (button) CColorUtil::addBtnGrayNormal(button);
    }
    // Without a topBg in the layout, labels and lists hang on the layer itself over a 640 by 440
    // area. showPage, makeView and columnX fall back to the same numbers, so change them together.
    const Size area = topBg ? topBg->getContentSize() : Size{640, 440};
    Ref<Node> holder = topBg ? topBg : refOf(this);
    refresh_ = outlined(kTextRefresh, Color3B{255, 255, 255});
    refresh_->setAnchorPoint({0, 0});
    refresh_->setPosition(0, area.height + 5);
    holder->addChild(refresh_);
    myRank_ = outlined(kTextMyRank, Color3B{255, 255, 255});
    myRank_->setAnchorPoint({0, 0});
    myRank_->setPosition(area.width / 2 + 40, area.height + 5);
    holder->addChild(myRank_);
    // Comes last because a current cache makes showPage run at once, and the own-rank label must
    // exist by then to receive the position.
    powerTop();
}

Ref<Node> TopListLayer::pageButton(TopPage page) const {
    switch (page) {
        case TopPage::Power: return powerBtn;
        case TopPage::Level: return levelBtn;
        case TopPage::Group: return groupBtn;
    }
    return nullptr;
}

void TopListLayer::powerTop(const Args&) { choose(TopPage::Power); }
void TopListLayer::rankTop(const Args&) { choose(TopPage::Level); }
void TopListLayer::groupTop(const Args&) { choose(TopPage::Group); }

void TopListLayer::choose(TopPage page) {
    if (myRank_) myRank_->setVisible(topPageShowsOwnRank(page));
    // Set before openPage, because onPageReply compares its page with chosen_ to decide between
    // showing the view and holding it.
    chosen_ = page;
    openPage(page);
    for (const TopPage other : kTopPages) {
        if (auto* item = dynamic_cast<MenuItem*>(pageButton(other).get())) item->setEnabled(other != page);
    }
}

// Returns a reference into the shared GlobalData, so what onPageReply assigns is also what later
// openings of the dialog read.
TopListData& TopListLayer::cache(TopPage page) const {
    GlobalData& data = GlobalData::getInstance();
    switch (page) {
        case TopPage::Power: return data.getPowerListTable();
        case TopPage::Level: return data.getLevelListTable();
        case TopPage::Group: return data.getGroupListTable();
    }
    return data.getPowerListTable();
}

void TopListLayer::openPage(TopPage page) {
    // With Power on screen, pressing Level and then Power before the reply arrives ends here:
    // chosen_ is Power again, and the Level reply builds its view without showing it.
    if (showing_ == page) return;
    if (!topPageAsks(shareVekMgr().getServerTime(), cache(page).cdTime)) {
        buildPage(page);
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", topPageCommand(page));
    switch (page) {
        case TopPage::Power: shareVekMgr().sendMsgFromQul(request, register_(this, &TopListLayer::powerTopBack)); break;
        case TopPage::Level: shareVekMgr().sendMsgFromQul(request, register_(this, &TopListLayer::levelTopBack)); break;
        case TopPage::Group: shareVekMgr().sendMsgFromQul(request, register_(this, &TopListLayer::groupTopBack)); break;
    }
}

void TopListLayer::powerTopBack(const Args& args) { onPageReply(TopPage::Power, args); }
void TopListLayer::levelTopBack(const Args& args) { onPageReply(TopPage::Level, args); }
void TopListLayer::groupTopBack(const Args& args) { onPageReply(TopPage::Group, args); }

void TopListLayer::onPageReply(TopPage page, const Args& args) {
    if (closed_) return;  // a reply after closing leaves the caches as they are
    // Without this, buildPage would find the old view still held and show it with the old list's
    // rows.
    dropView(page);
    TopListData record = readTopList(page, args.value(2), shareVekMgr().getPlayerName());
    switch (page) {
        case TopPage::Power: GlobalData::getInstance().setPowerListTable(); break;
        case TopPage::Level: GlobalData::getInstance().setLevelListTable(); break;
        case TopPage::Group: GlobalData::getInstance().setGroupListTable(); break;
    }
    cache(page) = std::move(record);
    if (chosen_ == page) {
        buildPage(page);
    } else {
        makeView(page);  // held until its page is chosen again
    }
}

void TopListLayer::dropView(TopPage page) {
    PageView& held = pages_[index(page)];
    if (held.view) held.view->removeFromParentAndCleanup(true);
    held.view = nullptr;
    held.rows = 0;
    held.added = 0;
    ++held.generation;  // rows still pending for the old view are dropped
    // Otherwise openPage would take the page for still shown and return early, though its view is
    // gone.
    if (showing_ == page) showing_.reset();
}

void TopListLayer::buildPage(TopPage page) {
    if (!pages_[index(page)].view) makeView(page);
    showPage(page);
}

void TopListLayer::showPage(TopPage page) {
    showing_ = page;
    for (const Ref<Node>& heading : headings_) heading->removeFromParent();
    headings_.clear();
    const Size area = topBg ? topBg->getContentSize() : Size{640, 440};
    Ref<Node> holder = topBg ? topBg : refOf(this);
    const std::vector<std::string> titles = topPageHeadings(page);
    for (size_t k = 0; k < titles.size(); ++k) {
        Ref<StrokeLabel> heading = outlined(titles[k], kHeadingColour);
        heading->setPosition(columnX(k, titles.size()), area.height - kViewInset / 2);
        holder->addChild(heading);
        headings_.push_back(heading);
    }
    // The views are only detached; pages_ still owns them and their rows. The loop covers the page
    // itself too, so its view has no parent when it is added below.
    for (const TopPage other : kTopPages) {
        const PageView& held = pages_[index(other)];
        if (held.view && held.view->getParent()) held.view->removeFromParent();
    }
    if (myRank_) myRank_->setString(myRankText(cache(page).myRank));
    const PageView& held = pages_[index(page)];
    if (!held.view) return;
    holder->addChild(held.view);
    held.view->setContentOffset(held.view->minContainerOffset());
}

void TopListLayer::makeView(TopPage page) {
    PageView& held = pages_[index(page)];
    const Size area = topBg ? topBg->getContentSize() : Size{640, 440};
    const Size viewSize{area.width, area.height - kViewInset};
    held.rows = cache(page).topListTable.size();
    held.added = 0;
    held.view = ScrollView::create(viewSize);
    held.view->setDirection(ScrollDirection::Vertical);
    held.view->setPosition(0, kViewLift);
    const double height = topContentHeight(held.rows, area.height);
    held.view->setContentSize(Size{viewSize.width, height});
    held.view->setContentOffset(held.view->minContainerOffset());
    const unsigned generation = held.generation;
    // A weak reference, so that a waiting action does not keep the dialog alive.
    const WeakRef<TopListLayer> weak = std::static_pointer_cast<TopListLayer>(refOf(this));
    for (size_t i = 0; i < held.rows; ++i) {
        // The actions run on the layer and not on the view, so a view that is off screen keeps
        // filling. Row 0 comes after 0.04 s and row 24 after 25 × 0.04 = 1 s.
        runAction(Sequence::create({DelayTime::create(kRowDelay * static_cast<double>(i + 1)),
                                    CallFunc::create([weak, page, generation, i] {
                                        if (Ref<TopListLayer> self = weak.lock()) self->addRow(page, generation, i);
                                    })}));
    }
}

void TopListLayer::addRow(TopPage page, unsigned generation, size_t i) {
    PageView& held = pages_[index(page)];
    const ValueRef rows = cache(page).topListTable;
    // held.rows is the count the view was sized for, while rows.size() covers a shared cache that
    // has become shorter since; either miss drops the row quietly.
    if (held.generation != generation || !held.view || i >= held.rows || i >= rows.size()) return;
    const std::vector<std::string> cells = topRowCells(page, rows[i]);
    const double height = held.view->getContainer()->getContentSize().height;
    Ref<Node> row = Node::create();
    row->setContentSize(Size{held.view->getViewSize().width, kTopRowHeight});
    row->setAnchorPoint({0, 1});
    // The row hangs by its top left corner from the top of the content: at height 700, row 0 is at
    // 700 and row 2 at 700 - 70 = 630.
    row->setPosition(0, height - kTopRowHeight * static_cast<double>(i));
    for (size_t k = 0; k < cells.size(); ++k) {
        Ref<Label> text = Label::create(cells[k], kLabelFont, kTextSize);
        text->setColor(kRowColour);
        text->setPosition(columnX(k, cells.size()), kTopRowHeight / 2);
        row->addChild(text);
    }
    held.view->addChild(row);
    ++held.added;
}

// Gives the middle of one of several equally wide columns, for headings and cells alike, so that
// they line up. At width 640 with 3 columns, column 1 is at 640 × 1.5 / 3 = 320. Zero columns
// count as one to avoid dividing by zero.
double TopListLayer::columnX(size_t column, size_t columns) const {
    const double width = topBg ? topBg->getContentSize().width : 640;
    return width * (static_cast<double>(column) + 0.5) / static_cast<double>(columns == 0 ? 1 : columns);
}

std::vector<std::string> TopListLayer::headings() const {
    std::vector<std::string> out;
    for (const Ref<Node>& heading : headings_) {
        if (const auto* label = dynamic_cast<const Label*>(heading.get())) out.push_back(label->getString());
    }
    return out;
}

void TopListLayer::onExit(const Args&) {
    // Holds the layer until the function ends, since leaving the parent can release the last other
    // reference.
    const Ref<Node> keep = refOf(this);
    closed_ = true;
    stopAllActions();
    for (const TopPage page : kTopPages) dropView(page);
    openScreen(kShowHubButtons);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
