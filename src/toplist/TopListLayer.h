#pragma once
// The ranking dialog: three pages (combat power, level, factions) over the ranking caches of
// GlobalData. A page asks the server when the server time has passed its cache's cdTime and
// otherwise builds from the cache; each page builds its list view once per opening and puts it
// back, scrolled to the top, when it is chosen again. Rows come one by one, 0.04 s apart, each
// into the view it was built for, read from the page's cache: a new reply for the page replaces
// both the cache and the view (and drops the rows still pending), so a view's rows are always
// those of the cache it was built from.
//
// A reply always fills its page's cache and builds its view, but shows it only while its page
// is still the chosen one (the button pressed last), so the page shown and the disabled button
// always agree.

#include <array>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"
#include "toplist/TopListRules.h"

namespace vek {

class TopListLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "toplist/b_phb.ccbi";
    static constexpr const char* kLabelFont = "fonts/label.ttf";
    static constexpr int POWER_ID = kPowerTopCommand;
    static constexpr int LEVEL_ID = kLevelTopCommand;
    static constexpr int GROUP_ID = kGroupTopCommand;
    static constexpr double kRowDelay = 0.04;
    static constexpr double kTextSize = 20;
    static constexpr double kStroke = 1.5;
    static constexpr double kViewInset = 50;
    static constexpr double kViewLift = 5;
    static constexpr Color3B kRowColour{110, 42, 3};
    static constexpr Color3B kHeadingColour{255, 255, 0};
    static constexpr const char* kTextRefresh = "排行榜每半个小时更新";

    static Ref<TopListLayer> create();
    const char* kind() const override { return "TopListLayer"; }

    void init();
    void powerTop(const Args& args = {});
    void rankTop(const Args& args = {});
    void groupTop(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void powerTopBack(const Args& args);
    void levelTopBack(const Args& args);
    void groupTopBack(const Args& args);

    // State tests read.
    std::optional<TopPage> showing() const { return showing_; }
    std::optional<TopPage> chosen() const { return chosen_; }
    Ref<ScrollView> view(TopPage page) const { return pages_[index(page)].view; }
    // Rows added to the page's view so far.
    size_t rowsAdded(TopPage page) const { return pages_[index(page)].added; }
    const Ref<Label>& myRankLabel() const { return myRank_; }
    std::vector<std::string> headings() const;
    Ref<Node> pageButton(TopPage page) const;
    // What one timed row does: row i (from 0) of the page's view, when `generation` is still the
    // view's (benchmarks call it directly).
    void addRow(TopPage page, unsigned generation, size_t i);
    unsigned generation(TopPage page) const { return pages_[index(page)].generation; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct PageView {
        Ref<ScrollView> view;
        size_t rows = 0;  // rows of the cache the view was built from
        unsigned generation = 0;
        size_t added = 0;
    };
    static size_t index(TopPage page) { return static_cast<size_t>(page); }

    void choose(TopPage page);
    void openPage(TopPage page);
    void onPageReply(TopPage page, const Args& args);
    void buildPage(TopPage page);
    void showPage(TopPage page);
    void makeView(TopPage page);
    void dropView(TopPage page);
    TopListData& cache(TopPage page) const;
    double columnX(size_t column, size_t columns) const;

    Ref<Node> powerBtn;
    Ref<Node> levelBtn;
    Ref<Node> groupBtn;
    Ref<Node> topBg;

    std::array<PageView, 3> pages_;
    std::vector<Ref<Node>> headings_;
    Ref<Label> myRank_;
    Ref<Label> refresh_;
    std::optional<TopPage> showing_;
    std::optional<TopPage> chosen_;
    bool closed_ = false;
};

}  // namespace vek
