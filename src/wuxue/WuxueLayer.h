#pragma once
// The martial-arts book of the player's weapon school: the arts page (learned rows, the
// not-learned header, unlearned rows in a grid of two columns) and the ultimates page (one
// JuezCell per ultimate). A tap on a learned row opens the art detail window ("WuxueInfo"),
// one on an unlearned row learns the art (command 256) or shows where its fragments drop
// ("FindLayer"). The lists and every place and time come from WuxueLists.h.
//
// Openers it calls (until they are registered they only log):
//   "WuxueInfo"  (book, learned row or none, art id, tier, level, grade, ultimate view,
//                 the slot's learned entry as a record or null, condition text)
//   "FindLayer"  (parent, scene tag 100, fragment goods id, count, false)
//   "MainUILayer.showAllBtn", "MainUILayer.updateWuxue" when it closes, unless in defeat mode.

#include <optional>
#include <set>
#include <utility>

#include "core/base/CCBIDialogBase.h"
#include "core/host/CCScrollMenuEx.h"
#include "host/engine/ScrollView.h"
#include "wuxue/WuxueLists.h"

namespace vek {

class KongfuCell;
class JuezCell;

class WuxueLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue.ccbi";
    static constexpr const char* kHeaderLayout = "wuxue/c_unlearn.ccbi";
    static constexpr int kRootWindowTag = 100;
    static constexpr int STUDY_SKILL_CMD = 256;
    static constexpr int kHeaderTag = -100;  // the not-learned header in the arts page
    static constexpr double kBuildDelay = 0.01;

    static Ref<WuxueLayer> create();
    const char* kind() const override { return "WuxueLayer"; }

    // --- Opening
    void init();
    void setIsDefeatLayer(bool defeat) { isDefeat_ = defeat; }
    bool isDefeatLayer() const { return isDefeat_; }
    void initWuxueData();
    void initReal();

    // --- Rows
    void seeLearned(const Args& args);
    void seeUnLearn(const Args& args);
    void studyCallback(const Args& args);
    void onSuccessStudy(ValueRef reply);
    // The arts page brought to the lists of the last re-read after `learnedArt` was learned:
    // its unlearned row goes, rows move, learned rows without one are built; never rebuilt.
    void rearrangeArtsPage(int learnedArt);
    void updateJueLayer(int page);

    // --- The detail window and the ultimate rows
    void onStartWuxueInfo();
    void onExitWuxueInfo();
    // The learned row of an art on the arts page; null when it has none (yet).
    Ref<KongfuCell> learnedRow(int artId) const;

    // --- Tabs and close
    void onQuan(const Args& args = {});
    void onJian(const Args& args = {});
    void onExit(const Args& args = {});

    // The pages' rows take taps only inside the list area (`scrollNd`'s box).
    Ref<CCScrollMenuEx> quanMenu;  // arts-page rows, tagged with their art ids
    Ref<CCScrollMenuEx> jueMenu;   // ultimates-page items, whose faces are JuezCells

    // The list area in world space: where rows take taps (the empty rect without `scrollNd`).
    Rect listArea() const { return scrollNd ? scrollNd->worldBoundingBox() : Rect{}; }

    const WuxueLists& lists() const { return lists_; }
    Ref<ScrollView> artsPage() const { return artsPage_; }
    Ref<ScrollView> ultimatesPage() const { return ultimatesPage_; }
    // The pages of the learned sword and blade arts, which no control shows.
    Ref<Node> swordPage() const { return swordPage_; }
    Ref<Node> bladePage() const { return bladePage_; }
    Ref<Node> header() const;
    std::vector<Ref<JuezCell>> ultimateRows() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    enum class RowKind { Learned, Unlearned };
    using PendingRow = std::pair<int, RowKind>;

    Ref<ScrollView> makePage(Ref<CCScrollMenuEx>& menu) const;
    void buildArtsPage();
    void buildUltimatesPage();
    void buildSchoolPages();
    void stageArtRow(int artId, RowKind kind);
    void stageUltimateRow(size_t index);
    Ref<Node> makeArtRow(int position, RowKind kind, int artId);
    std::optional<int> gridPositionOf(int artId, RowKind kind) const;
    void placeArtRow(const Ref<Node>& row, int position) const;
    void showPage(bool ultimates);

    Ref<MenuItem> quanBtn;
    Ref<MenuItem> jianBtn;
    Ref<Node> scrollNd;

    WuxueLists lists_;
    Ref<ScrollView> artsPage_;
    Ref<ScrollView> ultimatesPage_;
    Ref<Node> swordPage_;
    Ref<Node> bladePage_;
    std::set<PendingRow> pending_;
    int stageBase_ = 0;  // Q, fixed at the first build
    bool built_ = false;
    bool isDefeat_ = false;
};

// The book that is open: the one whose init ran last, until it closes. Null when none.
Ref<WuxueLayer> getWuXueLayer();

// Command 256 for an art, with its reply handler; the book's rows and the ultimate rows send it.
void requestStudy(int artId, Callback handler);
// A command with "kfId" (256, 250, 253), with its reply handler.
void requestArtCommand(int cmd, int artId, Callback handler);
// A refused art command: the server's GB2312 "desp" in a toast.
void showArtRefusal(ValueRef reply);

}  // namespace vek
