#pragma once
// One row of the arena top list: its place, the name as received, the level and the head (a
// head id of 0 keeps the layout's picture). Rows 1 to 10 use the first layout (95 points
// high), later rows the second (80 points).

#include "arena/ArenaRules.h"
#include "core/base/CCBICellBase.h"

namespace vek {

class ArenaTopCell : public CCBICellBase {
public:
    static constexpr const char* kLayoutTop = "arena/c_jjc_phb_single1.ccbi";
    static constexpr const char* kLayoutRest = "arena/c_jjc_phb_single2.ccbi";
    static constexpr int kTopRows = 10;

    static Ref<ArenaTopCell> create();
    const char* kind() const override { return "ArenaTopCell"; }

    // The row's layout and height by its place, from 1.
    static const char* layoutFor(int number) { return number <= kTopRows ? kLayoutTop : kLayoutRest; }
    static double heightFor(int number) { return number <= kTopRows ? 95 : 80; }

    void init(int number);
    void setData(const ArenaPlayer& entry);
    void setCallback(Callback info) { info_ = std::move(info); }
    void onInfo(const Args& args = {});
    int getNumber() const { return number_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    int number_ = 0;
    Callback info_;
};

}  // namespace vek
