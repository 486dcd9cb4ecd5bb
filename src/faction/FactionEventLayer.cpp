/*
 * Fills a vertical scroll view with the faction's event log. The view is built in init before the
 * request goes out, because onEventsBack measures and fills it. Each successful reply replaces the
 * whole list, while a refused one only shows its text and leaves the shown entries alone.
 */
#include "faction/FactionEventLayer.h"

#include "core/Pack.h"
#include "faction/FactionActivityRules.h"
#include "faction/FactionRequests.h"

namespace vek {

Ref<FactionEventLayer> FactionEventLayer::create() { return makeScreen<FactionEventLayer>(); }

void FactionEventLayer::bindings(LayoutBindings& b) { b.member("viewBg", viewBg); }

void FactionEventLayer::init() {
    CCBReaderLoad(kLayout);
    const Size area = viewBg ? viewBg->getContentSize() : Size{800, 460};
    // The inset is taken off both sides: the 800 by 460 fallback gives a view of 760 by 420. A
    // background smaller than the two insets gives 0, not a negative size.
    const Size viewSize{std::max(0.0, area.width - 2 * kInset), std::max(0.0, area.height - 2 * kInset)};
    view_ = ScrollView::create(viewSize);
    view_->setDirection(ScrollDirection::Vertical);
    view_->setContentSize(viewSize);
    view_->setPosition(kInset, kInset);
    if (viewBg) {
        viewBg->addChild(view_);
    } else {
        addChild(view_);
    }
    sendFactionCommand(command_faction_event, register_(this, &FactionEventLayer::onEventsBack));
}

void FactionEventLayer::onEventsBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) {
        toastFactionDesp(reply);
        return;
    }
    // The old labels must leave the scroll view before the vector forgets them, or they would stay
    // under the new ones.
    for (const Entry& entry : entries_) {
        entry.date->removeFromParent();
        entry.text->removeFromParent();
    }
    entries_.clear();
    const Size viewSize = view_->getViewSize();
    std::vector<double> heights;
    for (const FactionEvent& event : readFactionEvents(reply)) {
        Entry entry;
        entry.date = Label::create(event.date, kLabelFont, kTextSize);
        entry.date->setColor(Color3B{0, 0, 0});
        entry.date->setAnchorPoint({0, 0.5});
        entry.text = SpecialLabel::create(event.text, kLabelFont, kTextSize,
                                          std::max(0.0, viewSize.width - kTextNarrower));
        entry.text->setAnchorPoint({0, 1});
        heights.push_back(entry.text->getHeight());
        entries_.push_back(entry);
    }
    // Placing waits for a second pass because the layout needs the heights of all texts, known
    // only once their labels exist.
    const EventLogLayout layout = eventLogLayout(heights, viewSize.height);
    view_->setContentSize(Size{viewSize.width, layout.contentHeight});
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        entry.date->setPosition(0, layout.tops[i] - kEventDateDrop);
        entry.text->setPosition(entry.date->getContentSize().width, layout.tops[i]);
        view_->addChild(entry.date);
        view_->addChild(entry.text);
    }
    // The smallest offset shows the upper end of the content, where the first entry stands.
    view_->setContentOffset(view_->minContainerOffset());
}

}  // namespace vek
