/*
 * Fills a scrolling board with the activities and the general notice. init stacks everything from
 * the bottom upwards, keeping the running height as the y of the next piece, and createTable
 * builds each activity the same way and reports its height through its content size. The scroll
 * offset is set last, when the full height is known, so that the board opens at its top.
 */
#include "hub/AnnounceLayer.h"

#include "core/host/DataMap.h"
#include "host/base/Runtime.h"
#include "host/engine/Label.h"
#include "hub/HubSettings.h"

namespace vek {

namespace {

constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kYellow{255, 255, 0};

// A label of the board, anchored at its bottom-left; `wrap` above 0 wraps it at that width.
Ref<Label> boardLabel(const std::string& text, double wrap, Color3B colour) {
    const std::string& font = rt().get<HubSettings>().labelFont;
    Ref<Label> label = wrap > 0 ? Label::create(text, font, AnnounceLayer::kFontSize, Size{wrap, 0}, TextHAlignment::Left)
                                : Label::create(text, font, AnnounceLayer::kFontSize);
    label->setAnchorPoint(Point{0, 0});
    label->setColor(colour);
    return label;
}

}  // namespace

Ref<AnnounceLayer> AnnounceLayer::create() { return makeScreen<AnnounceLayer>(); }

void AnnounceLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("mainBg", mainBg);
    b.handler("onExit", &AnnounceLayer::onExit);
}

void AnnounceLayer::init() {
    CCBReaderLoad(kLayout);
    if (!mainBg) return;
    const Size bg = mainBg->getContentSize();
    // The view leaves 30 free at each side and 45 above and below, matching the position set
    // further down: a background of 600 by 500 gives 540 by 410.
    const Size view{bg.width - 60, bg.height - 90};
    Ref<Node> content = Node::create();
    scroll_ = ScrollView::create(view, content);
    scroll_->setDirection(ScrollDirection::Vertical);
    scroll_->setPosition(30, 45);
    mainBg->addChild(scroll_, -1);

    double height = 0;
    const ValueRef activities = shareMap().getDataFormFile(kActivitiesTable);
    // Runs backwards because the lowest block is placed first, which leaves the first activity on
    // top of the others. The notice text and then its title go above them all.
    for (size_t i = activities.size(); i-- > 0;) {
        Ref<Node> block = createTable(activities[i]);
        block->setPosition(0, height);
        content->addChild(block);
        height += block->getContentSize().height;
    }
    const ValueRef notice = shareMap().getDataFormFile(kNoticeTable);
    height += kGap;
    Ref<Label> text = boardLabel(notice["content"].asString(), view.width - 10, kBlack);
    text->setPosition(0, height);
    content->addChild(text);
    height += text->getContentSize().height + kGap;
    Ref<Label> title = boardLabel(notice["name"].asString(), 0, kBlack);
    title->setPosition(0, height);
    content->addChild(title);
    height += title->getContentSize().height;

    scroll_->setContentSize(Size{view.width, height});
    // With a view of 410 and a content of 1000 the offset is -590, which shows the top end. A
    // content of 300 gives 110 and is pushed up against the top edge.
    scroll_->setContentOffset(Point{0, view.height - height});
}

Ref<Node> AnnounceLayer::createTable(ValueRef entry) {
    Ref<Node> block = Node::create();
    const AwardTable table = vek::strSeparate(entry["award"].asString());
    const std::vector<double> xs = awardColumnX(awardColumnWidths(table));
    const AwardLayout layout = layoutAward(table);

    auto placeLine = [&](const AwardLayout::Line& line, Color3B colour) {
        // Rows and titles share the same column positions, which keeps them aligned; cells beyond
        // the known columns are left out.
        for (size_t c = 0; c < line.cells.size() && c < xs.size(); ++c) {
            Ref<Label> cell = boardLabel(line.cells[c], 0, colour);
            cell->setPosition(xs[c], line.y);
            block->addChild(cell);
        }
    };
    for (const AwardLayout::Line& row : layout.rows) placeLine(row, kYellow);
    placeLine(layout.titles, kBlack);

    double height = layout.height;
    const double wrap = mainBg ? mainBg->getContentSize().width - 75 : 0;
    struct Text {
        const char* key;
        bool wraps;
    };
    // Listed from the bottom up: the name ends up highest and the tips sit just above the award
    // table.
    for (const Text& part : {Text{"tips", true}, Text{"getMethod", false}, Text{"content", true}, Text{"date", false},
                             Text{"name", false}}) {
        const std::string text = entry[part.key].asString();
        // The size is in bytes, so texts of one or two bytes are skipped and take up no height,
        // while a single Chinese character in UTF-8 has three and is shown.
        if (text.size() <= 2) continue;
        Ref<Label> label = boardLabel(text, part.wraps ? wrap : 0, kBlack);
        label->setPosition(kAnnounceLeft, height);
        block->addChild(label);
        height += label->getContentSize().height;
    }
    // init reads this height to place the next block.
    block->setContentSize(Size{mainBg ? mainBg->getContentSize().width : 0, height});
    return block;
}

void AnnounceLayer::onExit(const Args&) {
    // The parent may hold the last reference, so this one keeps the layer alive until the handler
    // has returned.
    Ref<AnnounceLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
