#pragma once
// The daily helper's events tab: the day's events as a grid of icons (four to a row), the
// selected one's name, reward text and description box, and the join button that leads into
// the event's mode. It starts on the first event and keeps its selection while hidden.

#include <optional>

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "huodong/DailyData.h"

namespace vek {

class DailyActivity;
class ScrollView;
class SelectAnimation;

class RichangLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "letter/c_activity_1.ccbi";
    static constexpr Point kMarkParked{-200, 0};
    static constexpr Size kIconSize{80, 80};
    static constexpr double kRewardFontSize = 18;
    static constexpr int kDescTag = 300;
    static constexpr int kGridTag = 301;
    static constexpr const char* kFont = "fonts/label.ttf";

    static Ref<RichangLayer> create();
    const char* kind() const override { return "RichangLayer"; }

    void initLayer(DailyActivity& owner);
    void updataLeft();
    // Selects the event at `position` (from 1) and shows its details.
    void updataRight(int position);
    void onCanjia(const Args& args = {});

    int selected() const { return selected_; }
    const Ref<SelectAnimation>& mark() const { return mark_; }
    Ref<ScrollView> descriptionBox() const;

protected:
    void bindings(LayoutBindings& b) override;
    // What the tab shows and how it joins; the time-limited tab differs here only.
    virtual const RiChangData* events() const;
    virtual Ref<SelectAnimation> makeMark() const;
    virtual void decorateIcon(Node& /*icon*/, const DailyEvent& /*event*/) const {}
    virtual void joinEvent(DailyActivity& owner, int type) const;

    WeakRef<DailyActivity> owner_;

private:
    Ref<Label> huodongName;
    Ref<Label> miaoshu;
    Ref<Node> jiangli;
    Ref<SelectAnimation> mark_;
    int selected_ = 0;
};

}  // namespace vek
