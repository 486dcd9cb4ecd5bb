#pragma once
// The host's paging scroll view: a ScrollView that moves by whole pages (setCellSize). A drag
// that ends moves one page on from the page where it began, in the direction the finger moved
// (a touch that did not move leaves the offset); then the touch-end callback runs with the view
// at position 1 and getMoveDirect() tells the direction: 1 forward (towards later pages: the
// finger moved left on a horizontal strip, up a vertical list), 0 back, -1 no move. A move
// past the first or last page tells its direction and stays on that page.
//
// Pages count from 0: horizontally from the content's left, vertically from its top.

#include "host/engine/ScrollView.h"

namespace vek {

class AutoScrollView : public ScrollView {
public:
    static constexpr int kMoveBack = 0;
    static constexpr int kMoveForward = 1;
    static constexpr int kNoMove = -1;

    static Ref<AutoScrollView> create(Size viewSize);
    const char* kind() const override { return "AutoScrollView"; }

    void setCellSize(Size page) { cellSize_ = page; }
    Size getCellSize() const { return cellSize_; }
    void setTouchEndCallback(Callback callback) { onTouchEnd_ = std::move(callback); }
    int getMoveDirect() const { return moveDirect_; }

    int pageCount() const;
    // The page shown (the one nearest to the offset).
    int currentPage() const;
    // Shows page `page` (kept within the content).
    void scrollToPage(int page);
    // The offset that shows page `page`.
    Point offsetOfPage(int page) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void dropCallbacks() override;

private:
    bool horizontal() const { return getDirection() != ScrollDirection::Vertical; }
    double pageLength() const;

    Size cellSize_;
    Callback onTouchEnd_;
    int moveDirect_ = kNoMove;
    int startPage_ = 0;
};

}  // namespace vek
