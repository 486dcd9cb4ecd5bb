#pragma once
// The fragment synthesis panel of the martial-art info screen: the manual, its fragment held
// against the count one synthesis needs, the fee of one synthesis and a typed count sent with
// command 307; presses while it waits are ignored. The fragment opens the stage list beside the
// panel (both slide in 0.2 s; the touch rectangle widens from 335 to 700). Without a usable
// recipe for the manual its buttons only log. A success refills the panel and asks the open
// info screen to redraw ("WuxueInfo.updateJieData"); every server text shows as a toast.

#include "core/base/CCBIContentDialogBase.h"
#include "core/host/InputLabel.h"
#include "hc/HcRules.h"
#include "host/engine/Label.h"

namespace vek {

class SuipianHechengLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_hc.ccbi";
    static constexpr const char* kSingleLayout = "wuxue/c_wuxue_hc_single1.ccbi";
    static constexpr int HC_CMD = 307;
    static constexpr int FB_LAYER_TAG = 1000;
    static constexpr double kSlide = 0.2;
    static constexpr Rect kClosedRect{{315, 95}, {335, 450}};
    static constexpr Rect kOpenRect{{315, 95}, {700, 450}};
    static constexpr Point kPanelAside{-170, 0};
    static constexpr Point kSideStart{200, 0};
    static constexpr Point kSideOut{370, 0};

    static Ref<SuipianHechengLayer> create();
    const char* kind() const override { return "SuipianHechengLayer"; }

    void initLayer(int lb, int lx, int bookId);
    std::optional<hcrules::FragmentRecipe> getInfo(int lb, int lx, int bookId) const;
    void updateInfo();
    void onCl(const Args& = {});
    void removeFBLayer();
    void onMax(const Args& = {});
    void onHc(const Args& = {});
    void hcCallback(const Args& args);

    int lb = 0;
    int lx = 0;
    int bookId = 0;
    int materialsId = 0;
    int needNum = 0;
    int bagNum = 0;
    int needMoney = 0;
    bool isFbOpen = false;

    bool isWaiting() const { return waiting_; }
    Ref<InputLabel> countInput() const { return inputNum; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void setRect(const Rect& rect);
    bool usable(const char* what) const;

    bool waiting_ = false;  // a 307 is out
    Ref<Node> hcNode;
    Ref<Node> clNode;
    Ref<Label> clNum;
    Ref<Label> clMoney;
    Ref<InputLabel> inputNum;
    Ref<Node> fbNd;
};

}  // namespace vek
