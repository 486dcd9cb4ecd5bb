/*
 * Keeps what friend pages share: the records, their rows, the selection counted from 1, the add
 * request and the helpers that send commands and toast replies. rebuildRows makes one row per
 * record in the same order, so a single number addresses both, then selects the first row through
 * the virtual setSelectData. Actions on a friend go through selectedOrToast, which checks that
 * number against the current records.
 */
#include "letter/FriendListPage.h"

#include "chat/ChatRules.h"
#include "core/host/AutoScrollView.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionLabels.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr size_t kMaxDespBytes = 600;

}  // namespace

void toastLetterDesp(ValueRef reply) {
    const ValueRef desp = reply["desp"];
    // The limit counts bytes of the GB text, before the conversion to UTF-8. A reply whose desp is
    // not a string still gives a toast, with empty text.
    const std::string text = desp.isString() ? boundedGbText(desp.asString(), kMaxDespBytes) : "";
    Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(text));
}

void sendLetterCommand(int cmd, const std::string* other, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    // A null pointer leaves the key out, as the list request does; an empty string is still sent.
    if (other) VekMgr::addJsonString(request, "other", *other);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

void FriendListPage::bindPageMembers(LayoutBindings& b) {
    b.member("friendBg", friendBg);
    b.member("friendCount", friendCount);
    b.member("playerName", playerName);
}

Ref<FriendCell> FriendListPage::cell(int i) const {
    if (i < 1 || static_cast<size_t>(i) > cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(i) - 1];
}

void FriendListPage::setCountText(const std::string& text) { setLabelText(friendCount, text); }

// Null means the toast has already been shown, so the caller just returns. Otherwise the pointer
// is good only until records_ changes.
const FriendRecord* FriendListPage::selectedOrToast() const {
    if (selected_ < 1 || static_cast<size_t>(selected_) > records_.size()) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextChooseFriend);
        return nullptr;
    }
    return &records_[static_cast<size_t>(selected_) - 1];
}

void FriendListPage::rebuildRows(bool requestRows) {
    Node& holder = friendBg ? *friendBg : static_cast<Node&>(*this);
    if (Ref<Node> old = holder.getChildByTag(kListTag)) old->removeFromParent();
    cells_.clear();
    // Zero means no selection; with no records it stays so, and the friend buttons answer with the
    // toast.
    selected_ = 0;

    const double viewHeight = kFriendRowHeight * kFriendRowsInView;
    const double width = friendBg ? friendBg->getContentSize().width : 0;
    view_ = AutoScrollView::create({width, viewHeight});
    view_->setCellSize({kFriendPageWidth, kFriendRowHeight});
    view_->setDirection(ScrollDirection::Vertical);
    view_->setPosition(kListAt);
    const double height = friendContentHeight(records_.size());
    view_->setContentSize({width, height});
    // Content taller than the view gets a negative offset, which brings its top into sight: a view
    // of 300 over content of 500 starts at -200.
    view_->setContentOffset({0, viewHeight - height});
    holder.addChild(view_, 0, kListTag);

    // Taken after view_ is made, because rowTouchBox reads the new view's size.
    const Rect box = rowTouchBox();
    const Ref<Node> self = refOf(this);
    cells_.reserve(records_.size());
    for (size_t k = 0; k < records_.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        Ref<FriendCell> row = FriendCell::create();
        row->init(self, i, box.minX(), box.minY(), box.size.width, box.size.height);
        row->show(records_[k], requestRows);
        row->setPosition(40, friendRowY(i, height));
        view_->addChild(row);
        cells_.push_back(row);
    }
    if (!cells_.empty()) {
        // The first row's bar is shown full at once, while a touched row fills its bar over time.
        cells_.front()->setFull();
        setSelectData(1);
    }
}

Rect FriendListPage::rowTouchBox() const {
    const Rect area = friendBg ? friendBg->worldBoundingBox() : Rect{};
    // Before the first rebuild there is no view, so the size comes from the background's width and
    // the height that rebuildRows gives a view.
    const Size view = view_ ? view_->getViewSize() : Size{area.size.width, kFriendRowHeight * kFriendRowsInView};
    return Rect{{area.minX() + 5, area.minY() + 5}, view};
}

void FriendListPage::onAdd(const Args&) {
    const std::string typed = playerName ? playerName->getRealString() : std::string();
    // Names are sent in GB2312, the reverse of the conversion made for display.
    const std::string other = UtilTools::UTF8ToGB2312(typed);
    sendLetterCommand(FRIEND_ADD, &other, register_(this, &FriendListPage::onAddBack));
}

void FriendListPage::onAddBack(const Args& args) {
    toastLetterDesp(args.value(2));
    // Runs after each reply, whatever its result.
    afterAdd();
}

}  // namespace vek
