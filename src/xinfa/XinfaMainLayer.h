#pragma once
// The inner-method screen: the chain of stages as stones on a paging strip of six a page, the
// martial soul held and the next stage's cost, and the activation of the next stage (309). A
// refusal for lack of martial soul opens the martial-soul prompt, which refreshes the count
// after a use. The numbers come from XinfaRules.h.
//
// Openers it calls when it closes, unless in defeat mode: "MainUILayer.showAllBtn" and
// "MainUILayer.updateXingfa".

#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "core/host/AutoScrollView.h"
#include "core/host/CCScrollMenuEx.h"
#include "host/engine/MenuItem.h"
#include "xinfa/XinfaRules.h"

namespace vek {

class XinfaItem;

class XinfaMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_xinfa.ccbi";
    static constexpr const char* kGlowLayout = "uiani/ani_btn1.ccbi";
    static constexpr int kRootWindowTag = 700;
    static constexpr int XINFA_ID = 309;
    static constexpr int kGuideStep = 50603;
    static constexpr int kGuideDone = 50699;
    static constexpr double kBuildDelay = 0.01;
    static constexpr const char* kShortOfSoul = "你的武魂值不足，无法激活！";

    static Ref<XinfaMainLayer> create();
    const char* kind() const override { return "XinfaMainLayer"; }

    void init();
    void setIsDefeatLayer(bool defeat) { isDefeat_ = defeat; }
    bool isDefeatLayer() const { return isDefeat_; }
    void reflushWuhunCount(const Args& args = {});

    void onEnable(const Args& args = {});
    void onExit(const Args& args = {});
    void onEnableData(const Args& args);
    void onPage(const Args& args);
    void onStone(const Args& args);

    int level() const { return level_; }
    int stageCount() const { return static_cast<int>(rows_.size()); }
    int shownPage() const { return page_; }
    int pageCount() const { return pages_; }
    bool built() const { return built_; }
    Ref<AutoScrollView> strip() const { return strip_; }
    // The stone of stage i (from 1); null when none.
    Ref<XinfaItem> stone(int stage) const;
    // The tappable item around stage i's stone.
    Ref<MenuItem> stoneItem(int stage) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void initReal();
    void buildStones();
    void showPage(int page);

    Ref<Node> rollBg;
    Ref<Node> count;
    Ref<Node> cost;
    Ref<Node> number;
    Ref<MenuItem> enableBtn;
    Ref<Node> btnAni;
    Ref<Node> arrowLeft;
    Ref<Node> arrowRight;

    Ref<AutoScrollView> strip_;
    Ref<CCScrollMenuEx> menu_;
    std::vector<XinfaRow> rows_;
    int level_ = 0;
    int page_ = 1;
    int pages_ = 1;
    bool built_ = false;
    bool isDefeat_ = false;
};

}  // namespace vek
