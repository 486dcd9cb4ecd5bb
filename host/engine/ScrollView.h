#pragma once
// A view of a larger content node (the container). Children added to the scroll view go into
// the container; the container's position is the content offset. Dragging inside the view
// moves the offset along the allowed direction, kept between minContainerOffset() and
// maxContainerOffset(). Touch priority -128 (the view sits above the layer that holds it),
// not swallowing. A scroll callback gets the view at position 1 after each offset change.

#include "host/engine/Layer.h"

namespace vek {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    ScrollView();
    static Ref<ScrollView> create(Size viewSize, const Ref<Node>& container = nullptr);
    const char* kind() const override { return "ScrollView"; }

    void addChild(const Ref<Node>& child) override;
    void addChild(const Ref<Node>& child, int zOrder) override;
    void addChild(const Ref<Node>& child, int zOrder, int tag) override;

    const Ref<Node>& getContainer() const { return container_; }
    void setContainer(const Ref<Node>& container);
    Size getViewSize() const { return viewSize_; }
    void setViewSize(Size size);
    // The content size is the container's; the scroll view's own frame is the view size.
    void setContentSize(Size size) override;
    Size getContentSize() const override;
    Point getContentOffset() const;
    void setContentOffset(Point offset, bool animated = false);
    // Slides the content to `offset` over `seconds` (a later offset, immediate or slid, replaces
    // a slide under way). The offset is not held within the content's bounds.
    void setContentOffsetInDuration(Point offset, double seconds);
    static constexpr int kSlideActionTag = 0x5c011;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    ScrollDirection getDirection() const { return direction_; }
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isDragging() const { return dragging_; }
    void setScrollCallback(Callback callback) { onScroll_ = std::move(callback); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void describeFields(std::string& out) const override;
    void dropCallbacks() override;
    Point clampOffset(Point offset) const;
    // The view's frame in world space.
    Rect viewRect() const;
    virtual void offsetChanged() {}

private:
    Ref<Node> container_;
    Size viewSize_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool dragging_ = false;
    double dragDistance_ = 0;
    Callback onScroll_;

    friend class TableView;
};

}  // namespace vek
