#pragma once
// The synthesis panel of one recipe: the product, one to four materials with their bag counts
// against the count one synthesis uses, the typed count and the fee it costs. A material button
// opens the where-to-obtain dialog of that material; the synthesis button sends command 307,
// and presses while it waits are ignored. A success calls the callback given at init (the
// accordion's row refresh) and redraws the counts; the copper refusal opens the copper prompt.
//
// Openers it calls: "FindLayer" (panel, 500, goods, bag count, false), "MainUILayer.onAddMoney".

#include <array>

#include "core/base/CCBIUIBase.h"
#include "core/host/InputLabel.h"
#include "hc/HcItemData.h"
#include "host/base/Callback.h"
#include "host/engine/Label.h"

namespace vek {

class HcLayer : public CCBIUIBase {
public:
    static constexpr int HC_CMD = 307;
    static constexpr int kRootWindowTag = 500;
    static constexpr const char* kBadgeFrame = "sign_suipian.png";
    static constexpr int kBadgeTag = 20;

    static Ref<HcLayer> create();
    const char* kind() const override { return "HcLayer"; }

    void init(const HcRecord& record, Callback callback);
    void onChangeNum(const Args& = {});
    void updateView();
    void onMax(const Args& = {});
    void onCl(const Args& = {}) { material(1); }
    void onCl2_1(const Args& = {}) { material(1); }
    void onCl2_2(const Args& = {}) { material(2); }
    void onCl3_1(const Args& = {}) { material(1); }
    void onCl3_2(const Args& = {}) { material(2); }
    void onCl3_3(const Args& = {}) { material(3); }
    void onCl4_1(const Args& = {}) { material(1); }
    void onCl4_2(const Args& = {}) { material(2); }
    void onCl4_3(const Args& = {}) { material(3); }
    void onCl4_4(const Args& = {}) { material(4); }
    void addFindLayer(int goodsId);
    void onHc(const Args& = {});
    void onHcData(const Args& args);
    void onDialog2Sure(const Args& = {});

    const HcRecord& record() const { return record_; }
    bool isWaiting() const { return waiting_; }
    Ref<InputLabel> countInput() const { return numTf; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void material(int n);

    HcRecord record_;
    Callback callback_;
    bool waiting_ = false;  // a 307 is out
    Ref<Node> wpNd;
    std::array<Ref<Node>, 4> clNd;
    std::array<Ref<Label>, 4> ownTf;
    Ref<InputLabel> numTf;
    Ref<Label> costTf;
};

}  // namespace vek
