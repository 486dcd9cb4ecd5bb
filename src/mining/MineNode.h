#pragma once
// One cell of the mining board: its cover (the layout mining/b_mining2 with the timelines
// "mining0" and "mining1"), the stone of a block, and the dig of a tapped cell. The record
// stays in the screen's board; the view reads it through the screen.

#include "core/base/CCBIUIBase.h"
#include "host/layout/CCBINode.h"
#include "mining/MineInfo.h"

namespace vek {

class MineLayer;

class MineNode : public CCBIUIBase {
public:
    static constexpr const char* kCoverLayout = "mining/b_mining2.ccbi";
    static constexpr const char* kDigLayout = "mining/b_mining3.ccbi";
    static constexpr double kDigSeconds = 2.0;
    static constexpr double kRevealSeconds = 2.0;

    static Ref<MineNode> create();
    const char* kind() const override { return "MineNode"; }

    void init(const Ref<MineLayer>& context);
    void setInfo(MineInfo& info);
    // The cell's record; null when the screen is gone.
    MineInfo* getInfo() const;
    void onClicked();
    void playDig();
    void updateView();

    const Ref<CCBINode>& cover() const { return cover_; }

private:
    void revealContent(const Args& args);
    void endDig(const Args& args);

    WeakRef<MineLayer> context_;
    int pos_ = 0;
    Ref<CCBINode> cover_;
    Ref<CCBINode> digEffect_;
};

}  // namespace vek
