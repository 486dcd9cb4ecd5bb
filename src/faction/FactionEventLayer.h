#pragma once
// The faction window's events tab: the faction's event log (215), asked once per window, each
// entry its date and, beside it, its text in a multi-line label, the first entry on top.

#include <vector>

#include "core/base/CCBICellBase.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/ScrollView.h"

namespace vek {

class FactionEventLayer : public CCBICellBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_thing.ccbi";
    static constexpr const char* kLabelFont = "fonts/label.ttf";
    static constexpr double kInset = 20;
    static constexpr double kTextSize = 18;
    static constexpr double kTextNarrower = 120;

    static Ref<FactionEventLayer> create();
    const char* kind() const override { return "FactionEventLayer"; }

    void init();
    void onEventsBack(const Args& args);

    Ref<ScrollView> view() const { return view_; }
    struct Entry {
        Ref<Label> date;
        Ref<SpecialLabel> text;
    };
    const std::vector<Entry>& entries() const { return entries_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> viewBg;
    Ref<ScrollView> view_;
    std::vector<Entry> entries_;
};

}  // namespace vek
