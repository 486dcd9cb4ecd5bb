#pragma once
// The hub: the overlay over the city scene with the hero's name, level, experience, counters
// and VIP badge, the fold-out menu and the two side bars of feature buttons, the chat ticker,
// the quest tracker and the red dots. One hub stands per city scene; getMainUI() builds it on
// the running scene, and it goes (listeners and timer with it) when its node exits.
//
// Windows of other subsystems open through their registered openers, called with
// (z-order, tag, arguments of their init...) and kNoTag for no tag; see HubOpeners.h. A window
// whose opener is not registered opens nothing: the buttons stay and the toast says so.

#include <map>
#include <string>
#include <vector>

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"

namespace vek {

class FirstChargeAnimation;

class MainUILayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "mainscene/c_mainlayer.ccbi";
    static constexpr int kZOrder = 10;
    static constexpr int kTag = 10;
    static constexpr int kWindowZOrder = 11;
    static constexpr int kDotTag = 100;
    static constexpr double kNotifyInterval = 2.0;
    // The node name of the chat strip's button.
    static constexpr const char* kChatButtonName = "chatBtn";

    static Ref<MainUILayer> create();
    const char* kind() const override { return "MainUILayer"; }

    // The build, in the order the hub comes up.
    void initLayer();

    // --- Buttons shown and hidden around feature windows
    void hideAllBtn();
    void showAllBtn();
    void hideMapBtn();
    void showMapBtn();
    void refreshPlayerLv();

    // --- Counters and experience
    void reLoadMoney();
    void updateRoleMsg();

    // --- Menu and bars
    void onMenu(const Args& args = {});
    void openMenu();
    void closeMenu();
    void forceOpenMenu();
    void moveShowBtns();
    void newLeftBtns();
    void newRightBtns();
    // Presents pending new buttons of the unlock model (listener of openUI).
    void checkOpenBtn();

    // --- First recharge
    void handleFirstChargeBtn();
    void setShouchongState(bool show);
    void setChongzhiState(bool show);

    // --- Chat
    void menuChatCallback(const Args& args = {});
    void addOneMsg(ValueRef message);

    // --- Listeners
    void addEventHandler();
    void removeEventHandler();

    // --- Layout callbacks, in the order of the hub's buttons
    void onPerson(const Args& args = {});
    void onPersonHead(const Args& args = {});
    void onEquip(const Args& args = {});
    void onXinFa(const Args& args = {});
    void onWuXue(const Args& args = {});
    void onJingMai(const Args& args = {});
    void onAchieve(const Args& args = {});
    void onBangPai(const Args& args = {});
    void onMail(const Args& args = {});
    void onLiBao(const Args& args = {});
    void onCanWu(const Args& args = {});
    void onSign(const Args& args = {});
    void onSmallHelper(const Args& args = {});
    void onMap(const Args& args = {});
    void onShop(const Args& args = {});
    void onActivity(const Args& args = {});
    void onRecharge(const Args& args = {});
    void onFirstRecharge(const Args& args = {});
    void onWulin(const Args& args = {});
    void onSystem(const Args& args = {});
    void onAddEnergy(const Args& args = {});
    void onAddGold(const Args& args = {});
    void onAddMoney(const Args& args = {});
    void onAddYue(const Args& args = {});
    void onChongSpecial(const Args& args = {});
    void onDialog2Yue(const Args& args = {});
    void onDialog2Sure(const Args& args = {});

    // --- Red dots
    void showIndicate(const Ref<Node>& button, bool show);
    bool getIndicateStateB(const Ref<Node>& button) const;
    bool getIndicateState(const Ref<Node>& button) const;
    void updateCanwu(bool autoRun = false);
    void updateQiandao(bool autoRun = false);
    void updateXingfa(bool autoRun = false);
    void updateJingmai(bool autoRun = false);
    void updateWuxue(bool autoRun = false);
    void updateDuanzhao(bool autoRun = false);
    void updateRenwu(bool autoRun = false);
    void updateKaifu();
    void updateXiaozhus();
    void updateBangpai();
    void updateYoujian();
    void updateShejiao();
    void openWudou();
    void updateNotify(const Args& args = {});

    // --- State others read
    bool isMenuOpened() const { return bIsMenuOpened; }
    int playerLev() const { return _playerLev; }
    // Hint level of a menu feature (1 to 8); 0 when none.
    int tabFunction(int index) const;
    const std::vector<Ref<Node>>& menuButtons() const { return showBtns; }
    const std::vector<Ref<Node>>& leftButtons() const { return leftBtns; }
    const std::vector<Ref<Node>>& rightButtons() const { return rightBtns; }
    const Ref<ProgressTimer>& expBar() const { return expSprite; }
    int notifyStep() const { return mNotifyStep; }
    bool notifyScheduled() const { return mHandleNotify != 0; }

    // Set by whoever opens or closes these (the hub, the host's entry points, the maps).
    Ref<Node> _map;
    Ref<Node> _transcriptMap;
    Ref<Node> mChatLayer;
    Ref<Node> mChatBg;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onNodeEvent(const Args& args);
    void onHubExit();
    void layBar(std::vector<Ref<Node>>& bar, const std::map<int, std::string>& names, bool right);
    void layOutBar(const std::vector<Ref<Node>>& bar, bool right);
    Point menuSlotPosition(int slot) const;
    Point slotWorldPosition(int slot) const;
    bool inMenu(const Ref<Node>& button) const;
    void setTabFunction(int index, int level);
    Ref<Sprite> dotOf(const Ref<Node>& button, bool make);
    void showGlow(Ref<FirstChargeAnimation>& glow, const Ref<Node>& button, bool show);
    void setCounter(const Ref<Node>& holder, long long value, Color3B colour, bool coloured);
    void placeTickerLine(const Value& message, bool upper);
    // Opens another subsystem's window through its opener, hiding the buttons first when `hide`;
    // false, with the buttons where they were and a toast, when no window opened.
    bool openWindow(const std::string& name, bool hide, int zOrder, int tag, const Args& extra = Args());
    std::vector<Ref<Node>> barButtons() const;

    // Layout members.
    Ref<Label> nameTf;
    Ref<Label> lvLb;
    Ref<Sprite> headSp;
    Ref<Node> rateExp;
    Ref<Label> expTxt;
    Ref<Node> moneyNd;
    Ref<Node> goldNd;
    Ref<Node> heartNd;
    Ref<Label> vipLb;
    Ref<Node> vSp;
    Ref<Node> allBtnNd;
    Ref<Node> btnMenu;
    Ref<Node> btnPerson;
    Ref<Node> btnEquip;
    Ref<Node> btnXinFa;
    Ref<Node> btnWuXue;
    Ref<Node> btnJingMai;
    Ref<Node> btnBangPai;
    Ref<Node> btnMail;
    Ref<Node> btnChongzhi;
    Ref<Node> btnShancheng;
    Ref<Node> btnHuodong;
    Ref<Node> btnFirstRecharge;
    Ref<Node> btnLiBao;
    Ref<Node> btnCanWu;
    Ref<Node> btnSign;
    Ref<Node> btnSmallHelper;
    Ref<Node> btnMap;
    Ref<Node> btnWulin;
    Ref<Node> chatBg;

    // Hub state.
    bool bIsMenuOpened = false;
    int _playerLev = 0;
    std::vector<Ref<Node>> showBtns;
    std::vector<Ref<Node>> leftBtns;
    std::vector<Ref<Node>> rightBtns;
    Ref<ProgressTimer> expSprite;
    Ref<FirstChargeAnimation> btnShouzAct;
    Ref<FirstChargeAnimation> btnXiaozAct;
    Ref<FirstChargeAnimation> btnWudAct;
    std::map<int, int> tabFunctions;
    int mNotifyStep = 0;
    uint64_t mHandleNotify = 0;
};

// The hub standing on the running scene, built there first when none stands.
Ref<MainUILayer> getMainUI();
// The hub standing now, or null (nothing is built).
Ref<MainUILayer> mainInstance();
// The host's own map screen closed: the map button and the buttons come back.
void addQulCloseWorld();

}  // namespace vek
