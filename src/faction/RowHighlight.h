#pragma once
// The row highlight of the social lists: a bar-type selection bar over "bg_bt1.png" tinted
// (255, 100, 0), filling from the left, and the row's labels turned (255, 221, 61) while
// highlighted and back to (110, 42, 3) after.

#include <vector>

#include "host/engine/Node.h"
#include "host/engine/ProgressTimer.h"

namespace vek {

inline constexpr Color3B kRowBarTint{255, 100, 0};
inline constexpr Color3B kRowLabelOn{255, 221, 61};
inline constexpr Color3B kRowLabelOff{110, 42, 3};

class RowHighlight {
public:
    // Makes the bar (0 %) as a child of `row` at z-order -1, centred, sized to the row.
    void attach(Node& row, std::vector<Ref<Node>> labels);
    // Fills the bar from 0 to 100 % in `seconds` and colours the labels.
    void on(double seconds);
    // Stops the fill, empties the bar and colours the labels back.
    void off();
    // The bar full at once, the labels coloured.
    void full();

    bool isOn() const { return on_; }
    Ref<ProgressTimer> bar() const { return bar_; }

private:
    Ref<ProgressTimer> bar_;
    std::vector<Ref<Node>> labels_;
    bool on_ = false;
};

}  // namespace vek
