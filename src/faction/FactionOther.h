#pragma once
// The faction window's list page: every faction in rank order (command 9), apply to the tapped
// one (command 12) or found one (FactionCreate). Rows are added one by one by timed actions
// 0.04 × i s after the reply; a rebuild drops the rows of an earlier reply still pending. Each
// row keeps its name as received, which is what an application sends.

#include <string>
#include <vector>

#include "core/base/CCBIUIBase.h"
#include "faction/FactionRules.h"

namespace vek {

class FactionFirstPaperLayer;
class FactionOtherCell;
class ScrollView;
class CCScrollMenuEx;

class FactionOther : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_other.ccbi";
    static constexpr double kRowHeight = 30;
    static constexpr double kRowDelay = 0.04;
    static constexpr int kRowsTag = 7001;

    struct Row {
        FactionListRow data;
        Ref<FactionOtherCell> cell;  // null until its timed action ran
        Ref<Node> item;
    };

    static Ref<FactionOther> create();
    const char* kind() const override { return "FactionOther"; }

    void init(const Ref<FactionFirstPaperLayer>& home);
    void getGroupsInfo();
    void onApply(const Args& args = {});
    void onCreate(const Args& args = {});
    void onBack(const Args& args = {});
    // A tap on row i (from 1); args[1] is the row's tag.
    void onRowTap(const Args& args);
    // The reply to command 9 (at position 2): the list rebuilt, its rows left to timed actions.
    void onListBack(const Args& args);
    // The timed action of row i: its item and cell.
    void addRow(int i);

    // State others read (rows by index from 1; 0 none).
    size_t rowCount() const { return rows_.size(); }
    const Row* row(int i) const;
    int selectedRow() const { return selected_; }
    int highlightedRow() const { return highlighted_; }
    int markedRow() const { return marked_; }
    const std::string& myApply() const { return myApply_; }
    Ref<Node> button(const std::string& which) const;
    Ref<Node> moreHint() const { return aniNd; }
    Ref<FactionFirstPaperLayer> home() const { return home_.lock(); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onApplyBack(const Args& args);
    void build(std::vector<FactionListRow> rows);
    void mark(int i);
    int rowNamed(const std::string& name) const;

    Ref<Node> viewNd, aniNd, applyBtn, backBtn, createBtn;

    WeakRef<FactionFirstPaperLayer> home_;
    std::vector<Row> rows_;
    Ref<ScrollView> view_;
    Ref<CCScrollMenuEx> menu_;
    int generation_ = 0;
    int selected_ = 0;
    int highlighted_ = 0;
    int marked_ = 0;
    std::string myApply_;
    std::string pendingApply_;
};

}  // namespace vek
