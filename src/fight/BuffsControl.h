#pragma once
// The row of buff icons of one fighter. Each icon counts down its remaining seconds and shows
// its description on a long press; the row also hangs the aura of its newest buff on its
// fighter's figure.

#include <map>
#include <vector>

#include "host/engine/Node.h"

namespace vek {

class VEKFightPlayer;

class BuffsControl : public Node {
public:
    static Ref<BuffsControl> create();
    const char* kind() const override { return "BuffsControl"; }

    void init(bool isLeftRow);
    void setRoll(const Ref<VEKFightPlayer>& figure) { figure_ = figure; }
    Ref<VEKFightPlayer> getRoll() const { return figure_.lock(); }
    // A buff record's full list: `ids` with their remaining seconds, due after `delay` seconds.
    void pushBuffs(double delay, const std::vector<int>& ids, const std::vector<double>& lifes);
    void removeAllBuffs();

    bool isLeftRow() const { return left_; }
    // Shown icons in slot order, and their count.
    const std::vector<Ref<Node>>& shownIcons() const { return shown_; }
    int getCount() const { return static_cast<int>(shown_.size()); }
    // The icon (holder) of a buff id, shown or entering; null when none.
    Ref<Node> iconFor(int id) const { return getChildByTag(id); }

    // Countdown of an icon holder.
    static constexpr int kCountdownTag = 1;
    // Description box of an icon holder.
    static constexpr int kDescTag = 100;
    // The aura's tag and z-order on the figure.
    static constexpr int kAuraTag = 10;

private:
    Ref<Node> makeIcon(int id, int life);
    void showIcon(const Ref<Node>& holder);
    void removeIcon(const Ref<Node>& holder);
    void hangAura(const Ref<Node>& holder, int id);
    void onLongBegin(const Args& args);
    void onLongEnd(const Args& args);

    bool left_ = false;
    std::vector<Ref<Node>> shown_;
    WeakRef<VEKFightPlayer> figure_;
    std::map<const Node*, WeakRef<Node>> auras_;
};

}  // namespace vek
