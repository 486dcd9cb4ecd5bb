#pragma once
// What the friends page and the requests page share: the layout's list area, count label and
// name input; the records and the selected row; the rows in a paging list five rows high that
// scrolls by rows, rebuilt from the records with row 1 selected; and the friend request by
// typed name (command 203).

#include <string>
#include <vector>

#include "core/base/CCBICellBase.h"
#include "core/host/InputLabel.h"
#include "letter/FriendCell.h"
#include "letter/LetterRules.h"

namespace vek {

class AutoScrollView;

class FriendListPage : public CCBICellBase, public FriendRowTarget {
public:
    static constexpr int kListTag = 100;
    static constexpr Point kListAt{-10, 7};

    void onAdd(const Args& args = {});
    Rect rowTouchBox() const override;

    // State others read (rows from 1).
    const std::vector<FriendRecord>& records() const { return records_; }
    int selectedRow() const { return selected_; }
    int maxCount() const { return maxCount_; }
    Ref<FriendCell> cell(int i) const;
    Ref<AutoScrollView> listView() const { return view_; }
    Ref<InputLabel> nameInput() const { return playerName; }

protected:
    void bindPageMembers(LayoutBindings& b);
    // Rebuilds the rows from the records: the selection cleared, then row 1 selected.
    void rebuildRows(bool requestRows);
    // The selected record, or null after the toast "请选择一个好友".
    const FriendRecord* selectedOrToast() const;
    void setCountText(const std::string& text);
    virtual void afterAdd() {}

    Ref<Node> friendBg, friendCount;
    Ref<InputLabel> playerName;

    std::vector<FriendRecord> records_;
    std::vector<Ref<FriendCell>> cells_;
    int selected_ = 0;
    int maxCount_ = 0;
    Ref<AutoScrollView> view_;

private:
    void onAddBack(const Args& args);
};

// Toasts a reply's "desp", converted (bounded).
void toastLetterDesp(ValueRef reply);
// {"cmd": cmd, "other": name} when a name is given, with `handler`.
void sendLetterCommand(int cmd, const std::string* other, Callback handler);

}  // namespace vek
