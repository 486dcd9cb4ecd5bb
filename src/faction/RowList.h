#pragma once
// The list frame of the faction lists: a vertical scroll view of the list area's size, its
// content 30 × n high and scrolled to the top, holding a row menu that takes touches only over
// the list area; the scroll view takes touches only when the content does not fit. Row i
// (from 1) is a tappable item as wide as the area, 30 × (n − i) above the content's bottom.

#include "host/base/Callback.h"
#include "host/engine/Node.h"

namespace vek {

class CCScrollMenuEx;
class MenuItem;
class ScrollView;

struct RowList {
    Ref<ScrollView> view;
    Ref<CCScrollMenuEx> menu;
};

// Adds the frame to `area` (to `parent` when there is no area).
RowList makeRowList(const Ref<Node>& area, Node& parent, size_t rows);
// Row i of n, tagged i, calling `tap` with its tag at position 1.
Ref<MenuItem> makeRowItem(const Ref<Node>& area, size_t rows, int i, Callback tap);

}  // namespace vek
