/*
 * Runs the mail window around one vector, mails_, which pairs each record with its row. The list
 * reply fills it, a per-frame tick adds the missing rows, a tapped row selects a mail by index,
 * and the detail, collect and delete replies find their mail again by id. Indexes are 1-based, and
 * curSelect_ 0 means that no mail is selected. init() has to run first, because the reply handlers
 * draw into the scroll views it builds. Closing sets closed_, which the reply handlers check
 * before anything else.
 */
#include "mail/MailMainLayer.h"

#include <algorithm>

#include "core/Openers.h"
#include "core/host/CColorUtil.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Actions.h"
#include "host/engine/ControlButton.h"
#include "host/ui/Toast1.h"
#include "mail/MailTitleCell.h"

namespace vek {

namespace {

constexpr const char* kShowHubButtons = "MainUILayer.showAllBtn";
constexpr size_t kMaxDespBytes = 512;
constexpr int kRefresh = 1;

// Anything but the integer 0 in "result" counts as failure.
bool succeeded(ValueRef reply) { return reply["result"].isInt() && reply["result"].asInt() == 0; }

// The cut is made before the conversion, so the 512 bytes are counted in the GB2312 text, not in
// the UTF-8. A "desp" that is not a string still raises a toast, with empty text.
void toastDesp(ValueRef reply) {
    const ValueRef desp = reply["desp"];
    Toast1::createFromCCBI()->addWithStringAndFade(
        UtilTools::GB2312ToUTF8(desp.isString() ? desp.asString().substr(0, kMaxDespBytes) : ""));
}

// A button the layout did not bind is skipped, and a node that is no ControlButton gets only its
// visibility. An empty title keeps the present one, which is how the delete button keeps its
// caption.
void setButton(const Ref<Node>& button, bool shown, bool enabled, const std::string& title) {
    if (!button) return;
    button->setVisible(shown);
    if (auto* control = dynamic_cast<ControlButton*>(button.get())) {
        control->setEnabled(enabled);
        if (!title.empty()) control->setTitle(title);
    }
}

}  // namespace

MailMainLayer::MailMainLayer() : tips_(*this, kTipsShift) {}

Ref<MailMainLayer> MailMainLayer::create() { return makeScreen<MailMainLayer>(); }

void MailMainLayer::bindings(LayoutBindings& b) {
    b.member("frame", frame);
    b.member("infoBg", infoBg);
    b.member("downArrow", downArrow);
    b.member("sureBtn", sureBtn);
    b.member("delBtn", delBtn);
    b.handler("onSureSale", &MailMainLayer::onSureSale);
    b.handler("onDel", &MailMainLayer::onDel);
    b.handler("onExit", &MailMainLayer::onExit);
}

void MailMainLayer::init() {
    CCBReaderLoad(kListLayout);
    CCBReaderLoad(kInfoLayout);
    CColorUtil::addBtnGray(sureBtn);
    CColorUtil::addBtnGray(delBtn);
    // Both buttons stay hidden until loadMailInfo() has a detail to show and calls setBtnStatus().
    if (sureBtn) sureBtn->setVisible(false);
    if (delBtn) delBtn->setVisible(false);
    if (downArrow) downArrow->setVisible(false);

    const Ref<Node> listHolder = frame ? frame : std::static_pointer_cast<Node>(shared_from_this());
    // A frame 505 high leaves a list of 400. Without a frame, 0 - 105 would be negative, so the
    // height is held at 0.
    const double listHeight = std::max(0.0, (frame ? frame->getContentSize().height : 0) - kListInset);
    listLayer_ = ScrollView::create({kCellSize.width, listHeight});
    listLayer_->setDirection(ScrollDirection::Vertical);
    listLayer_->setContentSize(listLayer_->getViewSize());
    // Scrolling is off until showScrolling() finds use for it.
    listLayer_->setTouchEnabled(false);
    listHolder->addChild(listLayer_, -1);

    const Ref<Node> infoHolder = infoBg ? infoBg : std::static_pointer_cast<Node>(shared_from_this());
    txtLayer_ = ScrollView::create(kTextView);
    txtLayer_->setDirection(ScrollDirection::Vertical);
    txtLayer_->setContentSize(kTextView);
    txtLayer_->setTouchEnabled(true);
    // The goods strip occupies 5 to 100 from the bottom, so the text starts above it at 95 + 10 =
    // 105.
    txtLayer_->setPosition({10, kGoodsView.height + 10});
    infoHolder->addChild(txtLayer_, -1);

    goodsLayer_ = ScrollView::create(kGoodsView);
    goodsLayer_->setDirection(ScrollDirection::Horizontal);
    goodsLayer_->setContentSize(kGoodsView);
    goodsLayer_->setTouchEnabled(true);
    goodsLayer_->setPosition({10, 5});
    infoHolder->addChild(goodsLayer_, -1);

    // Requested last, as the reply handler lays out listLayer_.
    requestListMsg(kListCommand, register_(this, &MailMainLayer::listenMailListMsg));
}

void MailMainLayer::requestListMsg(int cmd, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

// Detail, collect and delete requests share this shape and differ only in cmd; the mail's id
// travels as "i".
void MailMainLayer::requestMailInfo(int cmd, int mailId, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    VekMgr::addJsonInt(request, "i", mailId);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

// --- The list

void MailMainLayer::listenMailListMsg(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toastDesp(reply);
        return;
    }
    // A second reply would append the same mails again. After an empty list, mails_ is still empty
    // and a later reply is accepted.
    if (!mails_.empty()) return;  // one list per opening
    // The null row marks the record as waiting for update().
    for (mail::MailRecord& record : mail::mailRecordsOf(reply)) mails_.push_back({std::move(record), nullptr});
    listSize_ = mails_.size();
    if (listSize_ > kRowsInView) showScrolling();
    loadMailList();
}

void MailMainLayer::showScrolling() {
    if (downArrow) downArrow->setVisible(true);
    listLayer_->setTouchEnabled(true);
}

// Held to at least the view's height so that a short list hangs from the top: two mails in a view
// of 400 keep a height of 400 and get rows at 320 and 240.
double MailMainLayer::contentHeight() const {
    return std::max(listLayer_->getViewSize().height, kCellSize.height * static_cast<double>(mails_.size()));
}

void MailMainLayer::layOutList() {
    const double height = contentHeight();
    listLayer_->setContentSize({kCellSize.width, height});
    // The y axis points up, so showing the top needs a negative offset: ten mails are 800 high,
    // and a view of 400 gives -400.
    listLayer_->setContentOffset({0, listLayer_->getViewSize().height - height});
    for (size_t k = 0; k < mails_.size(); ++k) {
        if (mails_[k].row) mails_[k].row->setPosition({0, height - kCellSize.height * static_cast<double>(k + 1)});
    }
}

void MailMainLayer::loadMailList() {
    layOutList();
    // A nonzero scheduler_ means the tick is already running; the test prevents a second one.
    if (scheduler_ == 0) scheduler_ = scheduleUpdate(register_(this, &MailMainLayer::update));
}

// The index must lie within mails_; it is not checked here. Storing the row in its record is what
// keeps update() from making it twice. The caller sets the position.
Ref<MailTitleCell> MailMainLayer::makeRow(int index) {
    Ref<MailTitleCell> row = MailTitleCell::create();
    row->init(index);
    row->setCallback(register_(this, &MailMainLayer::selectMail));
    row->setCellData(mails_[static_cast<size_t>(index) - 1].record);
    mails_[static_cast<size_t>(index) - 1].row = row;
    listLayer_->addChild(row);
    ++loadMainIndex_;
    return row;
}

// Makes the first missing row on each tick and unschedules itself on the tick that finds none:
// three mails take three ticks, and the fourth stops the timer.
void MailMainLayer::update(const Args&) {
    const auto waiting = std::find_if(mails_.begin(), mails_.end(), [](const Mail& m) { return !m.row; });
    if (waiting == mails_.end()) {
        if (scheduler_ != 0) unschedule(scheduler_);
        scheduler_ = 0;
        return;
    }
    const int index = static_cast<int>(waiting - mails_.begin()) + 1;
    Ref<MailTitleCell> row = makeRow(index);
    // The same slot layOutList() computes: in a content height of 800, row 1 lands at 720.
    row->setPosition({0, contentHeight() - kCellSize.height * index});
}

// --- One mail

int MailMainLayer::indexOf(int mailId) const {
    // If two records share an id, the first one is found.
    for (size_t k = 0; k < mails_.size(); ++k) {
        if (mails_[k].record.Id == mailId) return static_cast<int>(k) + 1;
    }
    return 0;
}

// The pointer leads into mails_, so an insertion or erasure invalidates it. That is why the
// request methods copy the id into their reply handlers instead of keeping the pointer.
const mail::MailRecord* MailMainLayer::mailAt(int index) const {
    if (index < 1 || static_cast<size_t>(index) > mails_.size()) return nullptr;
    return &mails_[static_cast<size_t>(index) - 1].record;
}

Ref<MailTitleCell> MailMainLayer::rowAt(int index) const {
    if (index < 1 || static_cast<size_t>(index) > mails_.size()) return nullptr;
    return mails_[static_cast<size_t>(index) - 1].row;
}

size_t MailMainLayer::rowsMade() const {
    return static_cast<size_t>(std::count_if(mails_.begin(), mails_.end(), [](const Mail& m) { return m.row != nullptr; }));
}

void MailMainLayer::selectMail(const Args& args) {
    if (closed_) return;
    const int index = args.integer(1);
    const mail::MailRecord* picked = mailAt(index);
    if (!picked) return;
    curSelect_ = index;
    // Goes through every made row, so the earlier selection loses its tint in the same pass that
    // tints the new one.
    for (size_t k = 0; k < mails_.size(); ++k) {
        if (mails_[k].row) mails_[k].row->setSelectState(static_cast<int>(k) + 1 == index);
    }
    // A detail fetched earlier is drawn from the record without another request.
    if (picked->info) {
        loadMailInfo();
        return;
    }
    // The reply is matched by id, because the index may have shifted by the time it arrives.
    const int mailId = picked->Id;
    requestMailInfo(kInfoCommand, mailId, register_(this, [mailId](MailMainLayer& window, const Args& reply) {
                        window.listenMailInfoMsg(mailId, reply);
                    }));
}

void MailMainLayer::listenMailInfoMsg(int mailId, const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toastDesp(reply);
        return;
    }
    const int index = indexOf(mailId);
    if (index == 0) return;
    const ValueRef info = reply["info"];
    mail::MailDetail detail;
    if (info["content"].isString()) {
        detail.content = UtilTools::GB2312ToUTF8(info["content"].asString().substr(0, mail::kMaxTextBytes));
    }
    detail.props = mail::mailAttachments(info["attach"]);
    mail::MailRecord& record = mails_[static_cast<size_t>(index) - 1].record;
    // Replaces the isGet read from the list. A missing or non-integer "canDelete" becomes 0, and
    // onDel() then refuses the deletion.
    record.isGet = info["canDelete"].isInt() ? info["canDelete"].asInt() : 0;
    record.info = std::move(detail);
    // If another mail has been selected meanwhile, the detail is only stored and waits for the
    // next tap on its row.
    if (index == curSelect_) loadMailInfo();
}

// Null hides both buttons and leaves the collect title as it was.
void MailMainLayer::setBtnStatus(const mail::MailRecord* shown) {
    const mail::MailButtons buttons = mail::mailButtons(shown);
    setButton(sureBtn, buttons.sureShown, buttons.sureEnabled, buttons.sureTitle);
    setButton(delBtn, buttons.delShown, true, "");
}

// Redraws text, buttons and goods for the selected mail, and changes nothing while its detail has
// not arrived.
void MailMainLayer::loadMailInfo() {
    const mail::MailRecord* shown = mailAt(curSelect_);
    if (!shown || !shown->info) return;
    setBtnStatus(shown);

    // The label is created for the first mail shown and reused for later ones.
    if (!mailTxt_) {
        mailTxt_ = Label::create(shown->info->content, "", kTextFont, {kTextWidth, 0}, TextHAlignment::Left);
        mailTxt_->setAnchorPoint({0, 0});
        txtLayer_->addChild(mailTxt_);
    } else {
        mailTxt_->setString(shown->info->content);
    }
    // Short text is pushed to the top: 60 high in the view of 190, it sits at y 130. Taller text
    // stretches the content and sits at 0.
    const double textHeight = std::max(kTextView.height, mailTxt_->getContentSize().height);
    txtLayer_->setContentSize({kTextView.width, textHeight});
    mailTxt_->setPosition({0, textHeight - mailTxt_->getContentSize().height});

    // The cells must leave goodsLayer_ as well as the vector, or the previous mail's goods would
    // stay beneath the new ones.
    for (const Ref<KaiFuGoodsCell>& cell : mailGoods_) cell->removeFromParentAndCleanup(true);
    mailGoods_.clear();
    const std::vector<GoodsEntry>& entries = shown->info->props;
    // Five goods fill the view exactly, 5 * 80 = 400; a sixth widens the content to 480 so that it
    // can be scrolled.
    if (entries.size() > kGoodsInView) {
        goodsLayer_->setContentSize({kGoodsStep * static_cast<double>(entries.size()), 85});
    } else {
        goodsLayer_->setContentSize(kGoodsView);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Ref<KaiFuGoodsCell> cell = KaiFuGoodsCell::create();
        cell->init(entries[i], register_(this, &MailMainLayer::popupTips));
        cell->setTouchPriority(MailTitleCell::kTouchPriority);
        // Cells stand at x 40, 120, 200 and so on.
        cell->setPosition({kGoodsStep * static_cast<double>(i) + 40, 40});
        goodsLayer_->addChild(cell);
        mailGoods_.push_back(cell);
    }
}

// --- Collecting

void MailMainLayer::onSureSale(const Args&) {
    const mail::MailRecord* shown = mailAt(curSelect_);
    if (!shown) return;
    const int mailId = shown->Id;
    requestMailInfo(kGiftCommand, mailId, register_(this, [mailId](MailMainLayer& window, const Args& reply) {
                        window.listenGetMsg(mailId, reply);
                    }));
}

void MailMainLayer::listenGetMsg(int mailId, const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    // Shown for success and failure alike, hence before the result is tested.
    toastDesp(reply);
    if (!succeeded(reply)) return;
    const int index = indexOf(mailId);
    if (index == 0) return;
    Mail& collected = mails_[static_cast<size_t>(index) - 1];
    // Recorded locally without asking for the detail again: the collect button turns disabled, the
    // row gets its mark and onDel() will now send its request.
    collected.record.isGet = 1;
    if (index == curSelect_) setBtnStatus(&collected.record);
    if (collected.row) collected.row->setCellData(collected.record);
    if (reply["refresh"].isInt() && reply["refresh"].asInt() == kRefresh) {
        requestListMsg(kListCommand, register_(this, &MailMainLayer::getNewList));
    }
}

// Looks only at the first element of the fresh list and puts it on top if its id is new. A known
// id, a full list or a failed reply changes nothing, and no toast appears.
void MailMainLayer::getNewList(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) return;
    const ValueRef list = reply["list"];
    if (!list.isArray() || list.empty() || !list[0].isObject()) return;
    mail::MailRecord record = mail::mailRecordOf(list[0]);
    if (indexOf(record.Id) != 0 || mails_.size() >= mail::kMaxMails) return;
    mails_.insert(mails_.begin(), Mail{std::move(record), nullptr});
    insertTitleByIndex(1);
    // The selected mail moved down by one, so index 3 becomes 4 and still names the same mail; 0
    // stays 0.
    if (curSelect_ > 0) ++curSelect_;
}

// Expects the record to be in mails_ already, still without a row. The row is made before the
// loop, which skips records that have none.
void MailMainLayer::insertTitleByIndex(int index) {
    makeRow(index);
    const double height = contentHeight();
    listLayer_->setContentSize({kCellSize.width, height});
    listLayer_->setContentOffset({0, listLayer_->getViewSize().height - height});
    for (size_t k = 0; k < mails_.size(); ++k) {
        const Ref<MailTitleCell>& row = mails_[k].row;
        if (!row) continue;
        // Renumbered because a tap reports the stored index.
        row->setIndex(static_cast<int>(k) + 1);
        const Point slot{0, height - kCellSize.height * static_cast<double>(k + 1)};
        // A slide still running would carry the row on to its old slot.
        row->stopAllActions();
        // Each row starts one slot, 80 points, above its target. Measured from the top, an older
        // row thus begins where it stood and slides down, while the new one comes in from above
        // the edge.
        row->setPosition({slot.x, slot.y + kCellSize.height});
        row->runAction(MoveTo::create(kSlideSeconds, slot));
    }
    if (mails_.size() > kRowsInView) showScrolling();
}

// --- Deleting

void MailMainLayer::onDel(const Args&) {
    const mail::MailRecord* shown = mailAt(curSelect_);
    if (!shown) return;
    // Refused here with a toast, without asking the server, until the detail or a collection has
    // set isGet to 1.
    if (shown->isGet != 1) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextNotCollected);
        return;
    }
    const int mailId = shown->Id;
    requestMailInfo(kDeleteCommand, mailId, register_(this, [mailId](MailMainLayer& window, const Args& reply) {
                        window.listenDeleteMsg(mailId, reply);
                    }));
}

void MailMainLayer::listenDeleteMsg(int mailId, const Args& args) {
    if (closed_) return;
    // A failed deletion leaves the list as it is and shows no toast.
    if (!succeeded(args.value(2))) return;
    const int index = indexOf(mailId);
    if (index == 0) return;
    removeCellByIndex(index);
    // The removal reset the selection, so both buttons go too.
    setBtnStatus(nullptr);
}

// Empties the detail area but keeps the label for the next mail; the details stored in the records
// are untouched.
void MailMainLayer::clearShown() {
    tips_.hide();
    for (const Ref<KaiFuGoodsCell>& cell : mailGoods_) cell->removeFromParentAndCleanup(true);
    mailGoods_.clear();
    if (mailTxt_) mailTxt_->setString("");
}

void MailMainLayer::removeCellByIndex(int index) {
    if (index < 1 || static_cast<size_t>(index) > mails_.size()) return;
    // A copy, not a reference, since the erase below destroys the vector's element.
    const Ref<MailTitleCell> row = mails_[static_cast<size_t>(index) - 1].row;
    if (row) {
        row->removeFromParentAndCleanup(true);
        if (loadMainIndex_ > 0) --loadMainIndex_;
    }
    mails_.erase(mails_.begin() + (index - 1));
    // Mails after the gap move up by one, and their rows must report the new index when tapped.
    for (size_t k = 0; k < mails_.size(); ++k) {
        if (mails_[k].row) {
            mails_[k].row->setIndex(static_cast<int>(k) + 1);
            mails_[k].row->setSelectState(false);
        }
    }
    clearShown();
    curSelect_ = 0;
    // Shrinks the content, closes the gap and returns the list to its top.
    layOutList();
}

void MailMainLayer::onExit(const Args&) {
    // Set first, so that a reply arriving from here on is ignored.
    closed_ = true;
    if (scheduler_ != 0) unschedule(scheduler_);
    scheduler_ = 0;
    openScreen(kShowHubButtons);
    // Leaving the parent may release the last other reference; this one keeps the window alive
    // until the method returns.
    Ref<MailMainLayer> keep = std::static_pointer_cast<MailMainLayer>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
