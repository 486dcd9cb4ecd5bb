#pragma once
// The bronze-men trial screen: the strip of eighteen stages, the hero's health carried through
// the run, the resets left with the buy button, and the reset, rules, shop and close buttons.
// It shows the trial state the cache holds, or asks the server for it (480). An enemy's card
// leads into the trial's fight preparation; a box is previewed or opened (481); a reset (482)
// starts a new run and more resets are bought with gold (483).
//
// Openers it calls: "BronzeReadyFightLayer" (this screen, 3), "MainUILayer.showAllBtn" on
// close, "MainUILayer.onRecharge" after the gold-shortage prompt.

#include <optional>

#include "bronzeMan/BronzeListLayer.h"
#include "bronzeMan/BronzeRules.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/ScrollView.h"

namespace vek {

class BronzeMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kFrameLayout = "bronzeMan/c_tongren.ccbi";
    static constexpr const char* kLayout = "bronzeMan/c_tongren1.ccbi";
    static constexpr int MAIN_ID = 480;
    static constexpr int OPEN_ID = 481;
    static constexpr int RESET_ID = 482;
    static constexpr int BUY_ID = 483;
    static constexpr int kCardTag = 1001;
    static constexpr double kScrollSeconds = 0.5;
    static constexpr double kBarSeconds = 1;
    static constexpr double kDustSeconds = 0.2;
    static constexpr const char* kTextFallen = "你已经阵亡";
    static constexpr const char* kTextBoxWaiting = "还有宝箱尚未打开";
    static constexpr const char* kTextNoGold = "元宝不足";

    static Ref<BronzeMainLayer> create();
    const char* kind() const override { return "BronzeMainLayer"; }

    // --- Opening and the state
    void init();
    void loadBronzeListLayer();
    void requestMsg(int cmd, Callback handler);
    void listenMainMsg(const Args& args);

    // --- Boxes and enemies
    void popupBox(const Args& args);
    void openBoxResult(const Args& args);
    void popupEnemy(const Args& args);
    void onReadyLayer(const Args& args = {});

    // --- Resets
    void onRestart(const Args& args = {});
    void requestReset(const Args& args = {});
    void onAdd(const Args& args = {});
    void requestBuyCount(const Args& args = {});
    void listenBuyMsg(const Args& args);
    void onDialog2Sure(const Args& args = {});

    // --- Rules, shop, closing
    void onHelp(const Args& args = {});
    void onShop(const Args& args = {});
    void onExit(const Args& args = {});

    // What the screen holds (tests and tools).
    const std::optional<TrialState>& getState() const { return state_; }
    const Ref<BronzeListLayer>& getList() const { return list_; }
    const Ref<ScrollView>& getScroll() const { return scroll_; }
    const Ref<ProgressTimer>& getBar() const { return bar_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void store();
    void scrollToTheArrow();

    Ref<Node> frame;
    Ref<Node> bronzeBg;
    Ref<Label> count;
    Ref<Label> hpTxt;
    Ref<Node> hpBg;

    std::optional<TrialState> state_;
    Ref<ScrollView> scroll_;
    Ref<BronzeListLayer> list_;
    Ref<ProgressTimer> bar_;
    int boxStage_ = 0;
};

}  // namespace vek
