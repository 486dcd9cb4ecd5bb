#pragma once
// The category accordion of the synthesis window: three headers (the third, gems, hidden), at
// most one open. Opening a header moves it to the top in 0.2 s and then builds its recipe list
// (category 1 filled at once, category 2 filled one row at a time: 0.04 s, then 0.017 s a row,
// stopping at any close); the other header hides and moves to the bottom in 0.1 s. A row tap
// opens the synthesis panel of its recipe in hcNd.

#include <array>
#include <vector>

#include "core/base/CCBIUIBase.h"
#include "core/host/CCScrollMenuEx.h"
#include "hc/HcItem.h"
#include "hc/HcItemData.h"
#include "host/engine/ScrollView.h"

namespace vek {

class HcLayer;

class HcType : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/c_hc_list3.ccbi";
    static constexpr const char* kFrameClosed = "btn_expand1.png";
    static constexpr const char* kFrameOpen = "btn_expand2.png";
    static constexpr int kIconTag = 10;
    static constexpr int kHcLayerTag = 1;
    static constexpr int kFillActionTag = 77;
    static constexpr double kIconScale = 0.6;
    static constexpr double kOpenMove = 0.2;
    static constexpr double kAsideMove = 0.1;
    static constexpr double kFirstFill = 0.04;
    static constexpr double kFillStep = 0.017;
    static constexpr Size kRowSize{260, 65};
    static constexpr Size kViewSize{275, 325};
    static constexpr Point kViewPosition{-15, 20};
    static constexpr double kRowX = 5;

    static Ref<HcType> create();
    const char* kind() const override { return "HcType"; }

    void init();
    void onBtn1(const Args& = {}) { onHeader(1); }
    void onBtn2(const Args& = {}) { onHeader(2); }
    void onBtn3(const Args& = {}) { onHeader(3); }
    void changeToggle();
    void addQianghua();
    void addJinjie();
    void addBaoshi() {}
    void loadData();
    void onItemClicked(const Args& args);
    void showHcLayer(const HcRecord& record);
    void updateItem(const Args& = {});
    void removeHcLayer();
    void removeScrollView();

    int chooseType = 0;
    std::array<bool, 3> btnState{};
    std::vector<Ref<HcItem>> items;
    std::vector<HcRecord> infos;
    size_t loadTag = 0;
    int _curOpen = 0;

    Ref<HcLayer> hcLayer() const;
    Ref<Node> header(int n) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onHeader(int n);
    void open(int n);
    void close(int n);
    void setIcon(int n, const char* frame);
    // The records of a category under the craftable-only flag, largest makeable count first.
    std::vector<HcRecord> records(int category) const;
    void showRows(const std::vector<HcRecord>& list, bool fillNow);
    void onRow(const Args& args);
    void scheduleFill(double seconds);

    std::array<Ref<Node>, 3> btnNd;
    std::array<Ref<Node>, 3> btnExNd;
    Ref<Node> topNd, buttomNd, pos1, pos2, scrollNd, hcNd;
};

}  // namespace vek
