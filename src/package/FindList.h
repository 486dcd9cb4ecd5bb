#pragma once
// What the two where-to-obtain lists share: the rows of a goods on the data of this moment,
// the top (picture, count, name), the scrolling list of tap rows and the stage row's trace.

#include <string>
#include <vector>

#include "core/base/LayoutBindings.h"
#include "core/host/CCScrollMenuEx.h"
#include "host/base/Callback.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"
#include "package/FindRules.h"

namespace vek::findlist {

inline constexpr const char* kTextFeatureNotOpen = "此功能尚未开放";
inline constexpr const char* kTextStageNotOpen = "此副本尚未开放";

// The role's weapon class, from its weapon school.
int roleWeaponType();
// The goods' stage entries for the role's class from "propTrace.data", reached ones first.
std::vector<findrules::TraceEntry> stageRows(int goodsId);
// The goods record's type "t".
int goodsType(int goodsId);
// The live bag count.
int bagCount(int goodsId);

// The goods picture (with the fragment badge at (0, 64), half size) in place of what `iconNode`
// showed, `countText` in `num` and the record's name in `name`.
void fillTop(const Ref<Node>& iconNode, const Ref<Label>& num, const Ref<Label>& name, int goodsId,
             const std::string& countText);

// The list in `fubenNode`: a scroll view at (-140, -150) holding a row menu whose touch rectangle
// is `touchRect`; `firstRow` (may be null) under tag 9999 on top, then a FubenCell per entry under
// its position from 1. Each row calls `onTap` with its tag. Replaces what `fubenNode` held.
struct Built {
    Ref<ScrollView> view;
    Ref<CCScrollMenuEx> menu;
};
Built buildList(const Ref<Node>& fubenNode, const Ref<Node>& firstRow, const std::vector<findrules::TraceEntry>& rows,
                Rect touchRect, const Callback& onTap);

// A stage row's tap: a locked stage (tested now) toasts "此副本尚未开放" and gives false; a reached
// one calls the hub's showAllBtn first when `showHubButtons`, sets isTraceGoods, asks the host to
// trace it and removes the running scene's child tagged `rootTag` with clean-up.
bool traceStage(int fid, bool showHubButtons, int rootTag);
// Removes the running scene's child tagged `rootTag` with clean-up.
void removeRootWindow(int rootTag);
void toast(const std::string& text);

}  // namespace vek::findlist

namespace vek {

// The fields and layout members both lists have, and what they do alike with them.
class FindListParts {
public:
    static constexpr int FIND_CMD = 308;  // kept; nothing is sent with it

    // Reads the rows of the goods on the data of this moment.
    void setItemInfo();
    const findlist::Built& list() const { return list_; }

    int goodsId = 0;
    int needNum = 0;
    bool isHaveShop = false;  // whether the list has a first row
    int _size = 0;
    std::vector<findrules::TraceEntry> fbTable;

protected:
    void bindParts(LayoutBindings& b);
    void showTop(const std::string& countText);
    // The tap rectangle of `list` (the dialog or the panel) where it stands in its parent.
    Rect partsTapRect(const Node& list, bool bagShift) const;
    void buildRows(const Ref<Node>& firstRow, Rect touchRect, const Callback& onTap);

    Ref<Node> iconNode;
    Ref<Label> num;
    Ref<Label> name;
    Ref<Node> fubenNode;
    findlist::Built list_;
};

}  // namespace vek
