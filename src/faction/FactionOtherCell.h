#pragma once
// One row of the faction list: rank, name, level, members and prestige, with the row
// highlight (a selection bar and the label colours) and the application mark.

#include <string>

#include "core/base/CCBICellBase.h"
#include "faction/RowHighlight.h"

namespace vek {

class Sprite;

class FactionOtherCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_other_single.ccbi";
    static constexpr double kHighlightTime = 0.2;
    static constexpr int kMarkTag = 55;

    static Ref<FactionOtherCell> create();
    const char* kind() const override { return "FactionOtherCell"; }

    // name: already converted for display.
    void init(int rank, const std::string& name, int level, int members, int prestige);
    const std::string& getFactionName() const { return name_; }
    void setProgress();
    void cancelProgress();
    void setApplyIcon();
    void cancelApplyIcon();

    bool hasApplyIcon() const { return getChildByTag(kMarkTag) != nullptr; }
    const RowHighlight& highlight() const { return highlight_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> rank, name, level, members, domain;
    std::string name_;
    RowHighlight highlight_;
};

}  // namespace vek
