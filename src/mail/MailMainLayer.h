#pragma once
// The mail window: the list of the player's mails (47), one mail's text and attachments (48,
// asked once per mail while the window is open), the collection of its attachments (49) and the
// deletion of a collected mail (61). Rows are made one a frame, each for its own record, so an
// insertion at the top while rows are being made neither doubles nor skips one. Each reply to
// 48, 49 and 61 acts on the mail whose id its request carried; a mail no longer listed changes
// nothing, and a reply that arrives after the window closed does nothing.
//
// Openers it calls: "MainUILayer.showAllBtn" when it closes.

#include <optional>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "core/widgets/GoodsTipsOwner.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"
#include "mail/MailRules.h"

namespace vek {

class KaiFuGoodsCell;
class MailTitleCell;

class MailMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kListLayout = "mail/c_gift.ccbi";
    static constexpr const char* kInfoLayout = "mail/c_gift_info.ccbi";
    static constexpr int kListCommand = 47;
    static constexpr int kInfoCommand = 48;
    static constexpr int kGiftCommand = 49;
    static constexpr int kDeleteCommand = 61;
    static constexpr Size kCellSize{345, 80};
    static constexpr double kListInset = 105;
    static constexpr Size kTextView{400, 190};
    static constexpr Size kGoodsView{400, 95};
    static constexpr double kGoodsStep = 80;
    static constexpr double kTextWidth = 380;
    static constexpr double kTextFont = 20;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr size_t kRowsInView = 5;
    static constexpr size_t kGoodsInView = 5;
    static constexpr Point kTipsShift{-350, 0};
    static constexpr const char* kTextNotCollected = "尚未领取奖励";

    MailMainLayer();
    static Ref<MailMainLayer> create();
    const char* kind() const override { return "MailMainLayer"; }

    // --- Opening and the list
    void init();
    void listenMailListMsg(const Args& args);
    void loadMailList();
    void update(const Args& args = {});
    void requestListMsg(int cmd, Callback handler);

    // --- One mail
    // A row's callback: its 1-based index at 1.
    void selectMail(const Args& args);
    void requestMailInfo(int cmd, int mailId, Callback handler);
    void listenMailInfoMsg(int mailId, const Args& args);
    void loadMailInfo();
    void setBtnStatus(const mail::MailRecord* shown);

    // --- Collecting and deleting
    void onSureSale(const Args& args = {});
    void listenGetMsg(int mailId, const Args& args);
    void getNewList(const Args& args);
    void insertTitleByIndex(int index);
    void onDel(const Args& args = {});
    void listenDeleteMsg(int mailId, const Args& args);
    void removeCellByIndex(int index);

    void popupTips(const Args& args) { tips_.popupTips(args); }
    void onExit(const Args& args = {});

    // What tests and tools read.
    size_t mailCount() const { return mails_.size(); }
    const mail::MailRecord* mailAt(int index) const;
    Ref<MailTitleCell> rowAt(int index) const;
    size_t rowsMade() const;
    int selected() const { return curSelect_; }
    bool timerRunning() const { return scheduler_ != 0; }
    const std::vector<Ref<KaiFuGoodsCell>>& goodsCells() const { return mailGoods_; }
    Ref<Label> textLabel() const { return mailTxt_; }
    Ref<ScrollView> listView() const { return listLayer_; }
    Ref<ScrollView> textView() const { return txtLayer_; }
    Ref<ScrollView> goodsView() const { return goodsLayer_; }
    const GoodsTipsOwner& tips() const { return tips_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct Mail {
        mail::MailRecord record;
        Ref<MailTitleCell> row;
    };
    // The 1-based index of the listed mail with that id; 0 when none.
    int indexOf(int mailId) const;
    Ref<MailTitleCell> makeRow(int index);
    double contentHeight() const;
    // Content sized for the mails, the top shown, every made row in its slot.
    void layOutList();
    void showScrolling();
    void clearShown();

    Ref<Node> frame;
    Ref<Node> infoBg;
    Ref<Node> downArrow;
    Ref<Node> sureBtn;
    Ref<Node> delBtn;

    std::vector<Mail> mails_;
    size_t listSize_ = 0;
    size_t loadMainIndex_ = 0;
    uint64_t scheduler_ = 0;
    int curSelect_ = 0;
    Ref<Label> mailTxt_;
    std::vector<Ref<KaiFuGoodsCell>> mailGoods_;
    GoodsTipsOwner tips_;
    Ref<ScrollView> listLayer_;
    Ref<ScrollView> txtLayer_;
    Ref<ScrollView> goodsLayer_;
    bool closed_ = false;
};

}  // namespace vek
