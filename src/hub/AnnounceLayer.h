#pragma once
// The announcement board: the notice and the activity announcements of two static tables,
// stacked in a scroll view that opens at its top.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/ScrollView.h"
#include "hub/AnnounceRules.h"

namespace vek {

class AnnounceLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "dialog/b_window_ggl.ccbi";
    static constexpr const char* kActivitiesTable = "activities.data";
    static constexpr const char* kNoticeTable = "notice.data";
    static constexpr double kFontSize = 20;
    static constexpr double kGap = 35;

    static Ref<AnnounceLayer> create();
    const char* kind() const override { return "AnnounceLayer"; }
    void init();
    using CCBIDialogBase::onExit;
    // Closes the board.
    void onExit(const Args& args);

    // One activity block, built from its bottom up; its content size gives its height.
    Ref<Node> createTable(ValueRef entry);
    static AwardTable strSeparate(std::string_view text) { return vek::strSeparate(text); }
    static std::vector<std::string> strCur(std::string_view text, char separator) { return vek::strCur(text, separator); }

    const Ref<ScrollView>& board() const { return scroll_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> mainBg;
    Ref<ScrollView> scroll_;
};

}  // namespace vek
