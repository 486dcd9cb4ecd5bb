#pragma once
// The mnemonic panel of one learned art: its four mnemonic slots, each open from the tier its
// record names, raised one level at a time (254) for copper and one of the shared mnemonic
// points; the points with the countdown to the next one, and the refill to 10 for gold (255)
// when none is left. Opened by the art detail window over itself or slid in beside it; it
// writes the new levels into the book's learned row it was handed.
//
// Proportional mnemonic values ("_ratio" not 0) are whole ten-thousandths: 500 reads "5%".
//
// Openers it calls: "MainUILayer.reLoadMoney" after a refill, "MainUILayer.onRecharge" when the
// player chooses to recharge after a refusal for gold.

#include <array>
#include <optional>
#include <string>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"

namespace vek {

class KongfuCell;
class WuxueInfo;

inline constexpr int kMnemonicPointsMax = 10;
inline constexpr long long kMnemonicPointSeconds = 300;  // kjcstime

// The points shown and the seconds to the next one, from the stored "jineng", the due time of
// the next point ("jinengCD" in seconds; none when empty or unreadable) and the server time.
struct MnemonicPoints {
    int points = 0;
    std::optional<long long> seconds;  // none: no countdown
    bool operator==(const MnemonicPoints&) const = default;
};
MnemonicPoints countMnemonicPoints(long long stored, std::optional<long long> due, long long now);

// "MM : SS", each at least two digits.
std::string mnemonicCountdownText(long long seconds);

// The growth between the value before a level and the value at it: for a negative value the
// growth of its size.
double mnemonicGain(double before, double current);
// A mnemonic value as the panel shows it: a proportional one as value ÷ 100 followed by "%",
// a flat one as it is; at most 14 significant digits.
std::string mnemonicValueText(double value, bool proportional);

// The tooltip of a slot: level 1 and more with a "%s" in the description, the text before
// the slot, the value and the text after it; level 1 and more without it, the whole
// description; level 0 only the first sentence.
struct MnemonicTooltip {
    std::string lead;
    std::string value;
    std::string rest;
    std::string text() const { return lead + value + rest; }
    bool operator==(const MnemonicTooltip&) const = default;
};
MnemonicTooltip mnemonicTooltip(const std::string& desp, int level, const std::string& value);

// The refill's price in gold after `bought` refills.
long long refillPrice(int bought);

class KJSJLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_kjlist.ccbi";
    static constexpr int KJ_UP_CMD = 254;
    static constexpr int KJ_BUY_CMD = 255;
    static constexpr int kNumberTag = 1;
    static constexpr int kCountdownTag = 1;
    static constexpr int kTooltipTag = 50;
    static constexpr int kUpgradeTag = 10;
    static constexpr const char* kTextNoPoints = "技能点不够";
    static constexpr const char* kTextNoGold = "你的元宝不足!";
    static constexpr const char* kTextUnknownTime = "?? : ??";

    static Ref<KJSJLayer> create();
    const char* kind() const override { return "KJSJLayer"; }

    void initLayer(int wugongId, int chong, const std::array<int, 4>& kjlv, const Ref<WuxueInfo>& info);
    void onBuy(const Args& args = {});
    void onExit(const Args& args = {});
    // The upgrade button of slot index 0..3.
    void onUpgrade(int slot);
    // Counts the points again from the pushed block and the server time and redraws their area.
    void refreshPoints();

    int points() const { return points_; }
    std::optional<long long> secondsToNext() const { return seconds_; }
    bool countdownRunning() const { return timer_ != 0; }
    const std::array<int, 4>& levels() const { return levels_; }
    std::optional<int> upgradedSlot() const { return upgraded_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void countPoints();
    void drawPointsArea();
    void drawSlots();
    void tick(const Args& args);
    void stopCountdown();
    void upgradeBack(const Args& args);
    void buyBack(const Args& args);
    void floatGain(int slot);
    void showTooltip(int slot);
    void hideTooltip();
    ValueRef mnemonic(int slot) const;

    Ref<Node> kjBg[4], kjNode[4], kjValue[4];
    Ref<Node> dianNode, timeNode;
    Ref<Label> shenLabel, houLabel, manLabel;
    Ref<ControlButton> btnBuy;

    WeakRef<WuxueInfo> owner_;
    int artId_ = 0;
    int tier_ = 0;
    std::array<int, 4> ids_{};
    std::array<int, 4> levels_{};
    int points_ = 0;
    std::optional<long long> seconds_;
    uint64_t timer_ = 0;
    std::optional<int> upgraded_;
};

}  // namespace vek
