#pragma once
// The detail window of one learned art, over the martial-arts book: name, weapon label, icon,
// description, cooldown, count and inner-force cost, tier and level pips, the practice button
// with the fragments the next step costs, and the two bonus attributes with their mnemonic
// effects. Practice and breakthrough (250) and star-up (253) write the new state into the
// book's learned row and every ultimate row.
//
// Openers it calls (the module registers the first three; the others only log until the
// items screens register them):
//   "WuxueTupuLayer"     (window, art id, level, tier, 1)         the breakthrough preview
//   "WuxueShenjieLayer"  (window, art id, grade, count, tier)     the star-up result
//   "KJSJLayer"          (window, art id, tier, levels, learned row or none, slide-in)
//   "SuipianHechengLayer" (hcNode, 1, synthesis type, manual id)
//   "FindLayer"          (window, 100, fragment goods id, held count, false)

#include <array>
#include <string>

#include "core/base/CCBIDialogBase.h"
#include "core/host/SkillBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Menu.h"
#include "host/engine/Sprite.h"

namespace vek {

class KongfuCell;
class WuxueLayer;

// "cd" cut down to one decimal place, shortest decimal, then "秒": 2 → "2秒", 1.25 → "1.2秒".
std::string cooldownText(double cd);
// Centre of pip i (0..4) of a level bar `width` wide with `margin` at each end.
double levelPipX(double width, double margin, int i);

class WuxueInfo : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue1.ccbi";
    static constexpr const char* kPipFrame = "rate_rw_3.png";
    static constexpr int kPipTagBase = 200;
    static constexpr int LV_UP_CMD = 250;
    static constexpr int STAR_UP_CMD = 253;
    static constexpr int kChildZOrder = 2;

    static Ref<WuxueInfo> create();
    const char* kind() const override { return "WuxueInfo"; }

    void init(int artId, int tier, int level, int grade, bool isUltimateView);
    void setJuezMenu(const Ref<Menu>& menu) { juezMenu_ = menu; }
    void setJuezInfo(const SkillBase& entry) { juezInfo_ = entry; hasJuezInfo_ = true; }
    void setCondition(const std::string& text) { condition_ = text; }

    void updateLvData(int tier, int level);
    void updateJieData();
    void getNengLi();

    void onXiulian(const Args& args = {});
    void xiulianBack(const Args& args);
    void onShenjie(const Args& args = {});
    void shenjieBack(const Args& args);
    void onAdd(const Args& args = {});
    void onFind(const Args& args = {});
    void onShenji(const Args& args = {});
    void onKoujue(const Args& args = {});
    void closeKJ();
    void onJuezhao(const Args& args = {});
    void onConfirmJuez(const Args& = {}) {}
    void removeMeFunc(const Args& args = {});
    void onExit(const Args& args = {});

    int artId() const { return artId_; }
    int tier() const { return tier_; }
    int level() const { return level_; }
    int grade() const { return grade_; }
    int count() const { return count_; }
    bool slideIn() const { return slideIn_; }
    Ref<KongfuCell> learnedRow() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    ValueRef record() const;
    int heldFragments() const;
    // Tier and mnemonic levels for the panel: the learned row's, else the ultimate row's tier
    // and the levels of the art's entry in gOutKF.
    std::pair<int, std::array<int, 4>> panelState() const;
    void redrawRow(const SkillBase& updated);

    Ref<Label> titleLb, leixingLb, desLb, cdLb, countLb, xiaohaoLb, lbCostDesp, lbCost, chongLb;
    Ref<Label> nengliLb1, nengliLb2, zhanliLb1, zhanliLb2, lbJuezhao;
    Ref<Node> chongSp, icon, hcNode, infoNd, kjNd;
    Ref<ControlButton> btnXiuLiang;

    int artId_ = 0;
    int tier_ = 0;
    int level_ = 0;
    int grade_ = 0;
    int count_ = 0;
    bool ultimateView_ = false;
    bool slideIn_ = false;
    bool practising_ = false;  // a 250 is out
    bool starring_ = false;    // a 253 is out
    std::string condition_;
    SkillBase juezInfo_;
    bool hasJuezInfo_ = false;
    WeakRef<Menu> juezMenu_;
};

// The open detail window; null when none.
Ref<WuxueInfo> getWuxueInfo();

}  // namespace vek
