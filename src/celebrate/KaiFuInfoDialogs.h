#pragma once
// The server-opening event dialogs, one family on the frame "celebrate/c_kaifu.ccbi": event 6
// (server-wide VIP count) and event 4 (VIP gift) list their rows in a scroll view, added one by
// one through timed actions on the dialog (paused while it is off the scene); events 2 and 3
// (martial-arts and enhancement races) show their first three rows in one three-row cell. A
// successful claim turns its row into "已领取" whatever the reply's "state".

#include <vector>

#include "celebrate/KaiFuEventDialog.h"
#include "celebrate/KaiFuInfoRules.h"
#include "core/base/CCBICellBase.h"
#include "host/engine/ScrollView.h"

namespace vek {

// A list row of event 6 (KaiFuAllVIPCell) or event 4 (KaiFuVIPCell).
class KaiFuVipRowCell : public CCBICellBase {
public:
    static constexpr const char* kAllVipLayout = "celebrate/c_kfhd-qmvip.ccbi";
    static constexpr const char* kVipLayout = "celebrate/c_kfhd-viplibao.ccbi";

    explicit KaiFuVipRowCell(kaifu::InfoRows rows) : rows_(rows) {}

    // `popupTips` is the dialog's goods tooltip callback.
    void init(const kaifu::RewardRow& row, int position, Callback popupTips);
    // `claim` gets (orderId, position).
    void setTouchEvent(Callback claim) { claim_ = std::move(claim); }
    void setBtnState(int state);
    void onGet(const Args& args = {});

    const Ref<Node>& button() const { return getBtn; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    kaifu::InfoRows rows_;
    kaifu::RewardRow row_;
    int position_ = 0;
    Callback claim_;
    Ref<Node> des;
    Ref<Node> limit;
    Ref<Node> getBtn;
};

class KaiFuAllVIPCell : public KaiFuVipRowCell {
public:
    KaiFuAllVIPCell() : KaiFuVipRowCell(kaifu::InfoRows::AllVip) {}
    const char* kind() const override { return "KaiFuAllVIPCell"; }
};
class KaiFuVIPCell : public KaiFuVipRowCell {
public:
    KaiFuVIPCell() : KaiFuVipRowCell(kaifu::InfoRows::Vip) {}
    const char* kind() const override { return "KaiFuVIPCell"; }
};

// Events 2 and 3: three rows with their labels item1..item3 and claim buttons getBtn1..getBtn3
// (tags 101 to 103). Rows past the third are not shown; a missing row hides its label and
// button.
class KaiFuEquipCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "celebrate/c_kfhd-wuxue.ccbi";
    static constexpr int kButtonTagBase = 100;
    static constexpr double kRowGoodsStep = 80;
    static constexpr double kRowGoodsShift = -15;

    static Ref<KaiFuEquipCell> create();
    const char* kind() const override { return "KaiFuEquipCell"; }

    void init(const std::vector<kaifu::RewardRow>& rows, kaifu::InfoRows mode, Callback popupTips);
    // `claim` gets (orderId, row).
    void setTouchEvent(Callback claim) { claim_ = std::move(claim); }
    // Row k (1 to 3) after a successful claim: "已领取", disabled, no glow.
    void setBtnState(int k);
    // The pressed button at 2; its tag minus 100 is its row.
    void onGet(const Args& args);

    Ref<Node> button(int k) const;
    Ref<Node> label(int k) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    std::vector<kaifu::RewardRow> rows_;
    Callback claim_;
    Ref<Node> item1, item2, item3;
    Ref<Node> getBtn1, getBtn2, getBtn3;
};

class KaiFuInfoDialog : public KaiFuEventDialog {
public:
    explicit KaiFuInfoDialog(int eventId) : params_(*kaifu::infoParams(eventId)) {}
    const char* kind() const override { return params_.dialogClass; }

    void init(ValueRef reply) override;
    void parseData(ValueRef reply);
    // Adds the next list row (events 4 and 6) or the three-row cell (events 2 and 3).
    void loadLayer();
    // The rows' claim: (orderId, position).
    void requestGetGift(const Args& args);
    void onExit(const Args& args = {});

    const kaifu::InfoParams& params() const { return params_; }
    const std::vector<Ref<KaiFuVipRowCell>>& rowCells() const { return rowCells_; }
    const Ref<KaiFuEquipCell>& equipCell() const { return equipCell_; }
    const Ref<ScrollView>& scrollLayer() const { return scrollLayer_; }

protected:
    void bindings(LayoutBindings& b) override;
    void drawRow(int position) override;

private:
    void scheduleRow(double delay);

    const kaifu::InfoParams& params_;
    std::vector<Ref<KaiFuVipRowCell>> rowCells_;
    Ref<KaiFuEquipCell> equipCell_;
    Ref<ScrollView> scrollLayer_;
    Ref<Node> mainBg, title, time, content;
};

class KaiFuWuxueInfo : public KaiFuInfoDialog {
public:
    KaiFuWuxueInfo() : KaiFuInfoDialog(2) {}
};
class KaiFuEquipInfo : public KaiFuInfoDialog {
public:
    KaiFuEquipInfo() : KaiFuInfoDialog(3) {}
};
class KaiFuVIPInfo : public KaiFuInfoDialog {
public:
    KaiFuVIPInfo() : KaiFuInfoDialog(4) {}
};
class KaiFuAllVIPInfo : public KaiFuInfoDialog {
public:
    KaiFuAllVIPInfo() : KaiFuInfoDialog(6) {}
};

// A bare event frame that nothing opens: it loads the frame and its close removes it with
// clean-up.
class KaiFuPayInfo : public CCBIDialogBase {
public:
    static Ref<KaiFuPayInfo> create();
    const char* kind() const override { return "KaiFuPayInfo"; }
    void init();
    void onExit(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
};

// Registers the four dialogs' makers with the events hub.
void registerKaiFuInfoDialogs();

}  // namespace vek
