#pragma once
// The join-request dialog of the own faction's page: the players who asked to join, the member
// count against the cap, and accept, refuse and refuse all. An answered row slides out and the
// rows above it close up; an accept raises the count and asks the own page for the faction
// info record again. A touch outside the content rectangle closes the dialog; replies that
// come after that are dropped.
//
// Each answer acts on the row of the applicant its request named, whichever row is selected
// when the reply comes; a row already leaving is not removed twice.

#include <string>
#include <vector>

#include "core/base/CCBIContentDialogBase.h"
#include "faction/FactionMemberRules.h"

namespace vek {

class FactionApplyCell;
class FactionInfo;
class ScrollView;
class CCScrollMenuEx;

class FactionApply : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_apply.ccbi";
    static constexpr int APPLY_CMD = vek::APPLY_CMD;
    static constexpr int REFUSE_CMD = vek::REFUSE_CMD;
    static constexpr int REFUSE_ALL_CMD = vek::REFUSE_ALL_CMD;

    struct Row {
        ApplyRow data;
        Ref<FactionApplyCell> cell;
        Ref<Node> item;
        bool leaving = false;
    };

    static Ref<FactionApply> create();
    const char* kind() const override { return "FactionApply"; }

    // ownPage held weakly; factionName in display form (UTF-8).
    void init(const Ref<FactionInfo>& ownPage, const std::string& factionName, int level, int members);
    void onAccept(const Args& args = {});
    void onRefuse(const Args& args = {});
    void onAllRefuse(const Args& args = {});
    // A tap on row i; args[1] is the row's tag.
    void onRowTap(const Args& args);

    // State others read (rows in list order from 1, leaving ones included until removed).
    int requestCount() const { return requests_; }
    int shownCount() const { return shown_; }
    int memberCount() const { return members_; }
    size_t rowCount() const { return rows_.size(); }
    const Row* row(int i) const;
    // The row of the applicant `player` still in the list (0 none).
    int rowOf(const std::string& player) const;
    int selectedRow() const { return selected_; }
    Ref<Node> moreHint() const { return aniNd; }
    Ref<ScrollView> listView() const { return view_; }
    Ref<Node> counter() const { return num; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onApplysBack(const Args& args);
    void answer(int agree);
    void onAnswerBack(const std::string& player, int agree, const Args& args);
    void onAllRefuseBack(const Args& args);
    void showCounter();
    void build(std::vector<ApplyRow> rows);
    void removeRow(const std::string& player);
    void dropRow(const std::string& player);
    // The place of row `i` among the rows still shown (from 1, top first).
    int shownIndexOf(int i) const;

    Ref<Node> num, viewNd, aniNd;

    WeakRef<FactionInfo> ownPage_;
    std::string factionName_;
    int level_ = 0;
    int members_ = 0;
    int requests_ = 0;
    int shown_ = 0;
    int selected_ = 0;
    std::vector<Row> rows_;
    Ref<ScrollView> view_;
    Ref<CCScrollMenuEx> menu_;
};

// Registers the members tab and the join-request dialog with the faction window.
void registerFactionMemberPages();

}  // namespace vek
