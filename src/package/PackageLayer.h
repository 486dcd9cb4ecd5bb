#pragma once
// The bag tab of the bag-and-character window: four filters over the bag, a grid of one cell
// per bag position whose goods passes the filter, and the item panel of the selected goods.
// The grid makes all its tap areas at once and loads the cells' layouts one per step, so no
// frame builds every cell. Times run on the tab's own actions.

#include <vector>

#include "core/base/CCBIUIBase.h"
#include "core/host/CCScrollMenuEx.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"

namespace vek {

class GoodsCell;
class GoodsInfo;
class PackageAttribute;

class PackageLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/c_person_bag.ccbi";
    static constexpr int btnAll = 1;
    static constexpr int btnChip = 2;
    static constexpr int btnMedicine = 3;
    static constexpr int btnOther = 4;
    static constexpr int GOODS_INFO_LAYER = 9998;
    static constexpr int CELL_TAG = 9999;
    static constexpr int kLoadingTag = 888;
    static constexpr int kLoadActionTag = 0x6261;     // the staged loading's next step
    static constexpr int kDisableActionTag = 0x6262;  // the slot buttons' disabling
    static constexpr int kNoPos = -1;       // after a filter change
    static constexpr int kClosedPos = -2;   // after the item panel closed
    static constexpr double kFirstFilterDelay = 0.01;
    static constexpr double kLoadStep = 0.017;
    static constexpr double kPopGrow = 0.15;
    static constexpr double kPopSettle = 0.05;
    static constexpr double kDisableDelay = 0.2;
    static constexpr Point kInfoPosition{256, 290};

    static Ref<PackageLayer> create();
    const char* kind() const override { return "PackageLayer"; }

    // --- Opening and filters
    void initLayer(const Ref<PackageAttribute>& window);
    void onAll(const Args& args = {});
    void onChip(const Args& args = {});
    void onMedicine(const Args& args = {});
    void onOther(const Args& args = {});
    // The current filter again (after a goods left the bag).
    void onFreshBtn();
    void updateGoods(int code);
    void loadItem();

    // --- The grid and its item panel
    void onGoodsInfo(int index);
    void onEntry(const Args& args);  // a grid entry's tap: its tag is the grid index

    Ref<PackageAttribute> window() const { return _parent.lock(); }
    Ref<GoodsInfo> itemPanel() const;
    Ref<ScrollView> grid() const { return grid_; }
    Ref<CCScrollMenuEx> gridMenu() const { return menu_; }
    const std::vector<Ref<GoodsCell>>& cells() const { return itemTable; }

    int curBtn = btnAll;
    std::vector<int> typeTable;
    std::vector<Ref<GoodsCell>> itemTable;
    int itemNum = 0;
    int itemTableSize = 0;
    WeakRef<GoodsCell> oldCell;
    int oldPos = kNoPos;
    bool _haveInfo = false;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void applyFilter(int button, int code);
    // Runs `step` `seconds` from now on the tab, in place of a pending one of the same tag.
    void runOnce(int tag, double seconds, void (PackageLayer::*step)());
    void scheduleLoad();
    void disableSlotsIfOpen();

    WeakRef<PackageAttribute> _parent;
    Ref<MenuItem> allNode;
    Ref<MenuItem> chipNode;
    Ref<MenuItem> medicineNode;
    Ref<MenuItem> otherNode;
    Ref<Node> scrollNode;
    Ref<Node> tishiNode;
    Ref<Node> infoNode;
    Ref<ScrollView> grid_;
    Ref<CCScrollMenuEx> menu_;
};

}  // namespace vek
