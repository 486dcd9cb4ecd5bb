#pragma once
// The recharge window: the recharge tab (the monthly card and the gold packages in a grid of two
// columns, the VIP level and the progress towards the next one above it) and the VIP-privileges
// tab (one page per level 1 to 15 in a paging scroll view, a page's layout loaded only when the
// displayed page reaches it or a neighbour). Its catalogue is fetched once per opening; nothing
// is refreshed while it stays open.
//
// A tap on an item buys it: the confirm dialog, the order number from the game-tools web server
// (a GET signed with the web ticket; only its redacted address reaches the log), then the
// payment text to the channel SDK ("SDK_PAY"). The credit comes back as the server's pushes.
//
// Openers it calls: "MainUILayer.showAllBtn" and "MainUILayer.setChongzhiState" when it closes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chong/ChongData.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"

namespace vek {

class AutoScrollView;
class ChongRight;

class ChongWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "shop/c_vip_window.ccbi";
    static constexpr int kHttpGet = 0;
    static constexpr double kRowHeight = 136;
    static constexpr Size kItemSize{370, 160};
    static constexpr Size kPagerView{600, 400};
    static constexpr Size kPagerPage{700, 340};
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kLoadDelay = 0.01;
    static constexpr double kBarSeconds = 0.5;
    static constexpr const char* kTextError = "出错了!";

    static Ref<ChongWindow> create();
    const char* kind() const override { return "ChongWindow"; }

    // --- Opening
    void setLookVip(bool look) { lookVip_ = look; }
    void init();

    // --- Tabs
    void onChong(const Args& args = {});
    void onSpecial(const Args& args = {});
    void updateTop();
    void updateScroll();

    // --- Privilege pages
    void updateSpecial();
    void specialTouch(const Args& args = {});
    void scrollEnd();
    void loadSpecialInfo();
    void updateVip(int n);

    // --- Purchase
    void onTouchItem(int item);
    void requstRecharge(const Args& args = {});
    void requstCallBack(const Args& args);
    std::string linkStr(const std::string& number, const std::string& time, long long fen) const;
    void jumpSdk(const std::string& number, const std::string& time, long long fen);

    // --- Close
    void onExit(const Args& args = {});

    // What tests and the tools read.
    const Ref<ChongData>& catalogue() const { return catalogue_; }
    bool gridBuilt() const { return gridBuilt_; }
    Ref<ScrollView> grid() const { return grid_; }
    Ref<AutoScrollView> pager() const { return pager_; }
    Ref<ChongRight> page(int level) const;
    bool pageLoaded(int level) const;
    int displayedLevel() const { return displayed_; }
    std::optional<long long> chosenFen() const { return chosenFen_; }
    size_t ordersInFlight() const { return orders_.size(); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct Order {
        long long fen = 0;
        std::string loggedUrl;  // the address without the ticket's value
    };
    void placeShown(const Ref<Node>& node, bool shown);
    void showError();

    Ref<MenuItem> btnChong;
    Ref<MenuItem> btnSpecial;
    Ref<Node> scrollNd;
    Ref<Node> topLine;
    Ref<Node> bottomNode;
    Ref<Node> vipLevel;
    Ref<Node> percentNode;
    Ref<Node> rateBao;
    Ref<Node> nextNeedNode;
    Ref<Node> nextVipNode;
    Ref<Node> zczNode;
    Ref<Node> jkcwNode;
    Ref<Node> ybNode;
    Ref<Node> leftNode;
    Ref<Node> rightNode;
    Ref<Node> picLeft;
    Ref<Node> picRight;
    Ref<Node> vipRight;

    Ref<ChongData> catalogue_;
    bool ready_ = false;  // the catalogue arrived
    bool lookVip_ = false;
    bool gridBuilt_ = false;
    Ref<ScrollView> grid_;
    Ref<AutoScrollView> pager_;
    std::vector<Ref<ChongRight>> pages_;  // levels 1 to 15
    std::vector<bool> loaded_;
    int displayed_ = 1;
    bool turnedForward_ = false;
    bool turnedBack_ = false;
    std::optional<long long> chosenFen_;
    std::map<Ref<Node>, Point> homes_;  // where the moved nodes stand when shown
    std::map<int, Order> orders_;       // by HTTP request id
};

// The recharge window that is open; null when none is. Openers read it; the window's own cells
// get their catalogue from the window that made them.
Ref<ChongWindow> getChongWindow();

}  // namespace vek
