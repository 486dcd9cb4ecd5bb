#pragma once
// The goods shop: a tools tab and a medicine tab whose goods come from "shangCheng.data", each
// a three-column grid built on the tab's first showing and kept, and an empty VIP tab. A tab
// shows its first goods and the traced goods at once and fills the other cells one every
// 0.017 s. Selecting a goods highlights its cell and shows it in the buy panel, the one child
// panel that every tab change removes.
//
// Openers it calls: "MainUILayer.showAllBtn" when it closes outside defeat mode.

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"

namespace vek {

class ShopBuy;
class ShopCell;

class ShopWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "shop/c_shop.ccbi";
    static constexpr int TAG_TOOLS = 1;
    static constexpr int TAG_MEDICINE = 2;
    static constexpr int TAG_VIP = 3;
    static constexpr int TAG_CELL = 4;
    static constexpr int TAG_SCROLL_NODE = 1000;
    static constexpr double CELL_WIDTH = 166;
    static constexpr double CELL_HEIGHT = 230;
    static constexpr int TOOLS_BASE = 1000;
    static constexpr int MEDICINE_BASE = 2000;
    static constexpr double kFillDelay = 0.017;
    static constexpr double kTraceSeconds = 0.5;

    static Ref<ShopWindow> create();
    const char* kind() const override { return "ShopWindow"; }

    void init();
    void onTools(const Args& args = {});
    void onMedicine(const Args& args = {});
    void onVip(const Args& args = {});
    void updateScrollView(int tab);
    // One step of tab `tab`'s fill chain.
    void loadGoods(int tab);
    void onTouch(int position);
    void setTraceGoodsId(int goodsId) { traceGoodsId_ = goodsId; }
    void selectedTraceGoods(int goodsId);
    void setIsDefeatLayer(bool defeat) { defeat_ = defeat; }
    void onExit(const Args& args = {});

    // What tests and the tools read.
    int currentTab() const { return tab_; }
    int selectedPosition() const { return selected_; }
    std::optional<int> rememberedPosition(int tab) const;
    Ref<ShopCell> cell(int tab, int index) const;
    size_t cellCount(int tab) const;
    Ref<ScrollView> scrollView(int tab) const;
    Ref<ShopBuy> buyPanel() const { return buy_; }
    bool isDefeatLayer() const { return defeat_; }
    size_t fillProgress(int tab) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct Tab {
        std::optional<int> remembered;
        std::vector<Ref<ShopCell>> cells;
        std::vector<int> goods;
        std::map<int, std::pair<int, double>> trace;  // goods id -> (index, trace height)
        size_t next = 1;
        Ref<ScrollView> view;
    };
    Tab* tabOf(int tab);
    const Tab* tabOf(int tab) const;
    Ref<Node> listArea(int tab) const;
    static int baseOf(int tab) { return tab == TAG_MEDICINE ? MEDICINE_BASE : TOOLS_BASE; }
    void buildTab(int tab);
    void scheduleFill(int tab);
    void selectTab(int tab);

    Ref<MenuItem> toolsBtn;
    Ref<MenuItem> medicineBtn;
    Ref<MenuItem> vipBtn;
    Ref<Node> toolsScrollView;
    Ref<Node> medicineScrollView;
    Ref<Node> aniNode;

    int tab_ = TAG_TOOLS;
    std::array<Tab, 2> tabs_;
    int selected_ = -1;
    WeakRef<ShopCell> highlighted_;
    std::optional<int> traceGoodsId_;
    bool defeat_ = false;
    Ref<ShopBuy> buy_;
};

// The shop window whose init ran last; when there is none, a new one, set up and added to the
// running scene at z-order 11.
Ref<ShopWindow> getShopWindow();

}  // namespace vek
