#pragma once
// One row of the members tab: short name, position text, level and contribution, with the row
// highlight. It keeps the member's name as received, which every command sends back.

#include <string>

#include "core/base/CCBICellBase.h"
#include "faction/RowHighlight.h"

namespace vek {

class FactionMemberCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_member_single.ccbi";
    static constexpr double kHighlightTime = 0.2;

    static Ref<FactionMemberCell> create();
    const char* kind() const override { return "FactionMemberCell"; }

    // player: the full name as received (GB2312).
    void init(const std::string& player, int position, int level, int exploit);
    const std::string& getMemberName() const { return player_; }
    int getMemberPos() const { return position_; }
    void setProgress();
    void cancelProgress();

    const RowHighlight& highlight() const { return highlight_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> player, myp, level, contribute;
    std::string player_;
    int position_ = 0;
    RowHighlight highlight_;
};

}  // namespace vek
