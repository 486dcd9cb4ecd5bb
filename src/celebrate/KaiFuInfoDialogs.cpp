/*
 * Builds the event dialogs that share one frame, with their reward cells. init loads the frame,
 * makes a scroll view if the event lists its rows, then reads the reply and adds cells: the
 * three-row cell at once, list rows one by one through delayed actions. A pressed claim button
 * goes through its cell's callback to requestGetGift, which sends the claim; on success the base
 * class calls drawRow to repaint that button. Cells work on copies of the reward rows, so the
 * dialog's record and the cell are updated separately.
 */
#include "celebrate/KaiFuInfoDialogs.h"

#include "core/host/StrokeLabel.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

namespace {

// Taken off the frame's size to get the view: a 600 by 700 frame gives a view of 590 by 460.
constexpr double kListInsetX = 10;
constexpr double kListInsetY = 240;
constexpr Point kListAt{5, 23};
constexpr double kGoodsStep = 75;
constexpr double kGoodsY = 40;
// The first goods cell's x by row kind: with the step of 75, server-wide rows place goods at 40,
// 115, 190 and VIP rows at 80, 155, 230.
constexpr double kAllVipGoodsX = 40;
constexpr double kVipGoodsX = 80;

}  // namespace

// ---------------------------------------------------------------------------------------------
// List rows (events 4 and 6)

void KaiFuVipRowCell::bindings(LayoutBindings& b) {
    b.member("des", des);
    b.member("limit", limit);
    b.member("getBtn", getBtn);
    b.handler("onGet", &KaiFuVipRowCell::onGet);
}

void KaiFuVipRowCell::init(const kaifu::RewardRow& row, int position, Callback popupTips) {
    row_ = row;
    position_ = position;
    const bool allVip = rows_ == kaifu::InfoRows::AllVip;
    // The load must come first: it binds the labels and the button, and setKaiFuText silently
    // skips a node that is still null.
    CCBReaderLoad(allVip ? kAllVipLayout : kVipLayout);
    if (allVip) {
        setKaiFuText(des, kaifu::allVipText(row));
        setKaiFuText(limit, kaifu::allVipLimitText(row.orderId));
    } else {
        setKaiFuText(limit, kaifu::vipText(row.orderId));
    }
    setBtnState(row.status);
    addKaiFuGoods(*this, row.props, {allVip ? kAllVipGoodsX : kVipGoodsX, kGoodsY}, kGoodsStep, popupTips);
}

void KaiFuVipRowCell::setBtnState(int state) {
    // Changes the cell's own copy; the dialog's record has already been changed by takeClaim when
    // a claim's reply leads here.
    row_.status = state;
    KaiFuEventDialog::drawClaimButton(getBtn, state);
}

void KaiFuVipRowCell::onGet(const Args&) {
    if (claim_) claim_(row_.orderId, position_);
}

// ---------------------------------------------------------------------------------------------
// Three-row cell (events 2 and 3)

Ref<KaiFuEquipCell> KaiFuEquipCell::create() { return makeScreen<KaiFuEquipCell>(); }

void KaiFuEquipCell::bindings(LayoutBindings& b) {
    b.member("item1", item1);
    b.member("item2", item2);
    b.member("item3", item3);
    b.member("getBtn1", getBtn1);
    b.member("getBtn2", getBtn2);
    b.member("getBtn3", getBtn3);
    b.handler("onGet", &KaiFuEquipCell::onGet);
}

Ref<Node> KaiFuEquipCell::button(int k) const {
    switch (k) {
        case 1: return getBtn1;
        case 2: return getBtn2;
        case 3: return getBtn3;
        default: return nullptr;
    }
}

Ref<Node> KaiFuEquipCell::label(int k) const {
    switch (k) {
        case 1: return item1;
        case 2: return item2;
        case 3: return item3;
        default: return nullptr;
    }
}

void KaiFuEquipCell::init(const std::vector<kaifu::RewardRow>& rows, kaifu::InfoRows mode, Callback popupTips) {
    rows_.clear();
    // Rows past the third are dropped here, so rows_.size() is the bound that setBtnState and
    // onGet test against.
    for (size_t k = 0; k < rows.size() && k < kaifu::kThreeRows; ++k) rows_.push_back(rows[k]);
    CCBReaderLoad(kLayout);
    // Runs to three rather than to rows_.size(), so that unused places get hidden: with two rows,
    // k = 3 hides item3 and getBtn3.
    for (int k = 1; k <= static_cast<int>(kaifu::kThreeRows); ++k) {
        const Ref<Node> text = label(k);
        const Ref<Node> btn = button(k);
        const bool present = static_cast<size_t>(k) <= rows_.size();
        if (text) text->setVisible(present);
        if (btn) btn->setVisible(present);
        if (!present) continue;
        const kaifu::RewardRow& row = rows_[static_cast<size_t>(k) - 1];
        setKaiFuText(text, kaifu::threeRowText(mode, row.orderId));
        KaiFuEventDialog::drawClaimButton(btn, row.status);
        const Point at = text ? text->getPosition() : Point{};
        // The first icon stands 80 - 15 = 65 points right of the label's position: a label at x
        // 100 gives icons at 165, 245 and 325, on the label's own y.
        addKaiFuGoods(*this, row.props, {at.x + kRowGoodsStep + kRowGoodsShift, at.y}, kRowGoodsStep, popupTips);
    }
}

void KaiFuEquipCell::setBtnState(int k) {
    if (k < 1 || static_cast<size_t>(k) > rows_.size()) return;
    rows_[static_cast<size_t>(k) - 1].status = 2;
    KaiFuEventDialog::drawClaimButton(button(k), 2);
}

void KaiFuEquipCell::onGet(const Args& args) {
    const Ref<Node> pressed = args.as<Node>(2);
    if (!pressed) return;
    // Tag 102 gives row 2. A tag that matches no stored row is dropped before it can index rows_.
    const int k = pressed->getTag() - kButtonTagBase;
    if (k < 1 || static_cast<size_t>(k) > rows_.size()) return;
    if (claim_) claim_(rows_[static_cast<size_t>(k) - 1].orderId, k);
}

// ---------------------------------------------------------------------------------------------
// Dialog

void KaiFuInfoDialog::bindings(LayoutBindings& b) {
    b.member("mainBg", mainBg);
    b.member("title", title);
    b.member("time", time);
    b.member("content", content);
    b.handler("onExit", &KaiFuInfoDialog::onExit);
}

// The order matters: the frame's load binds mainBg and the labels, the scroll view takes its size
// from mainBg, parseData then sizes the scroll content, and the period text is known once the
// reply has been read.
void KaiFuInfoDialog::init(ValueRef reply) {
    CCBReaderLoad(kaifu::kInfoFrameLayout);
    setKaiFuText(title, params_.title);
    setKaiFuText(content, params_.explanation);
    if (auto* outlined = dynamic_cast<StrokeLabel*>(content.get())) outlined->setHorizontalAndVertical();
    if (!kaifu::isThreeRow(params_.rows)) {
        const Size bg = mainBg ? mainBg->getContentSize() : Size{};
        const Size view{bg.width - kListInsetX, bg.height - kListInsetY};
        scrollLayer_ = ScrollView::create(view);
        scrollLayer_->setDirection(ScrollDirection::Vertical);
        scrollLayer_->setTouchEnabled(true);
        scrollLayer_->setPosition(kListAt);
        if (mainBg) mainBg->addChild(scrollLayer_, -1);
    }
    parseData(reply);
    // The three-row cell at once; list row i 0.1 × i - 0.02 s after the build.
    if (kaifu::isThreeRow(params_.rows)) {
        loadLayer();
    } else if (!record_.rows.empty()) {
        scheduleRow(kaifu::infoRowTime(1));
    }
    setKaiFuText(time, record_.period);
}

void KaiFuInfoDialog::parseData(ValueRef reply) {
    KaiFuEventDialog::init(reply);
    // Three-row dialogs have no scroll view and need just the record.
    if (!scrollLayer_) return;
    const double height = kaifu::infoContentHeight(params_.rows, record_.rows.size());
    scrollLayer_->setContentSize({scrollLayer_->getViewSize().width, height});
    // Starts the list at its top: a view 400 high over content 600 high gets the offset -200,
    // which lines up their upper edges.
    scrollLayer_->setContentOffset({0, scrollLayer_->getViewSize().height - height});
}

// For lists, one call builds one row, the one after those already in rowCells_, and schedules the
// next until the record's rows are used up. For the three-row events a second call does nothing.
void KaiFuInfoDialog::loadLayer() {
    if (kaifu::isThreeRow(params_.rows)) {
        if (equipCell_) return;
        equipCell_ = KaiFuEquipCell::create();
        equipCell_->init(record_.rows, params_.rows, register_(this, &KaiFuEventDialog::popupTips));
        equipCell_->setTouchEvent(register_(this, &KaiFuInfoDialog::requestGetGift));
        equipCell_->setPosition({0, 0});
        if (mainBg) mainBg->addChild(equipCell_);
        return;
    }
    const size_t i = rowCells_.size() + 1;
    if (i > record_.rows.size()) return;
    Ref<KaiFuVipRowCell> cell;
    if (params_.rows == kaifu::InfoRows::AllVip) {
        cell = makeScreen<KaiFuAllVIPCell>();
    } else {
        cell = makeScreen<KaiFuVIPCell>();
    }
    cell->init(record_.rows[i - 1], static_cast<int>(i), register_(this, &KaiFuEventDialog::popupTips));
    cell->setTouchEvent(register_(this, &KaiFuInfoDialog::requestGetGift));
    cell->setPosition(kaifu::infoRowAt(params_.rows, record_.rows.size(), static_cast<int>(i)));
    scrollLayer_->getContainer()->addChild(cell);
    // Cells are appended in row order, so position p is at index p - 1; drawRow relies on this.
    rowCells_.push_back(cell);
    if (rowCells_.size() < record_.rows.size()) {
        // Row times count from the build, so the wait is the difference of two of them: with row 1
        // due at 0.08 s and row 2 at 0.18 s, it is 0.1 s.
        scheduleRow(kaifu::infoRowTime(static_cast<int>(i) + 1) - kaifu::infoRowTime(static_cast<int>(i)));
    }
}

void KaiFuInfoDialog::scheduleRow(double delay) {
    // The lambda holds a bare this, so the action has to run on the dialog itself and not on a
    // node that could outlive it.
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] { loadLayer(); })}));
}

// Takes the position alone; claim looks up the order id in the dialog's own record.
void KaiFuInfoDialog::requestGetGift(const Args& args) { claim(args.integer(2)); }

void KaiFuInfoDialog::drawRow(int position) {
    if (equipCell_) {
        equipCell_->setBtnState(position);
        return;
    }
    // A list row whose cell has not been built yet is skipped; loadLayer will draw it from the
    // record, which already has the new status.
    if (position < 1 || static_cast<size_t>(position) > rowCells_.size()) return;
    rowCells_[static_cast<size_t>(position) - 1]->setBtnState(2);
}

void KaiFuInfoDialog::onExit(const Args&) {
    const Ref<Object> keep = shared_from_this();
    // No clean-up, because the hub keeps the dialog and shows it again: clean-up would drop a
    // pending row action and leave the list cut short. The reference above keeps the dialog alive
    // until this method returns.
    removeFromParentAndCleanup(false);
}

// ---------------------------------------------------------------------------------------------

Ref<KaiFuPayInfo> KaiFuPayInfo::create() { return makeScreen<KaiFuPayInfo>(); }

void KaiFuPayInfo::bindings(LayoutBindings& b) { b.handler("onExit", &KaiFuPayInfo::onExit); }

void KaiFuPayInfo::init() { CCBReaderLoad(kaifu::kInfoFrameLayout); }

void KaiFuPayInfo::onExit(const Args&) {
    const Ref<Object> keep = shared_from_this();
    // Unlike the dialogs above, this frame is removed with clean-up, which ends its actions too.
    removeFromParentAndCleanup(true);
}

// Has to run before the hub asks for these ids, as makeKaiFuDialog returns null for an id without
// a maker. Each maker returns a new dialog that still needs init with the reply.
void registerKaiFuInfoDialogs() {
    registerKaiFuDialog(2, [] { return makeScreen<KaiFuWuxueInfo>(); });
    registerKaiFuDialog(3, [] { return makeScreen<KaiFuEquipInfo>(); });
    registerKaiFuDialog(4, [] { return makeScreen<KaiFuVIPInfo>(); });
    registerKaiFuDialog(6, [] { return makeScreen<KaiFuAllVIPInfo>(); });
}

}  // namespace vek
