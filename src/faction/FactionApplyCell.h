#pragma once
// One row of the join-request dialog: the applicant's short name and level, with the row
// highlight. It keeps the name as received, which the answer sends back.

#include <string>

#include "core/base/CCBICellBase.h"
#include "faction/RowHighlight.h"

namespace vek {

class FactionApplyCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_apply_single.ccbi";
    static constexpr double kHighlightTime = 0.15;

    static Ref<FactionApplyCell> create();
    const char* kind() const override { return "FactionApplyCell"; }

    // player: the full name as received (GB2312).
    void init(int level, const std::string& player);
    const std::string& getPlayerName() const { return player_; }
    void setProgress();
    void cancelProgress();

    const RowHighlight& highlight() const { return highlight_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> player, level;
    std::string player_;
    RowHighlight highlight_;
};

}  // namespace vek
