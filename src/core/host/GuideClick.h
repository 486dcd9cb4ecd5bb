#pragma once
// The host's tutorial pointer: one pointer at a time on the running scene, reached with
// shareGuide. It marks a rectangle; a forced pointer blocks other touches, an optional one
// does not. The overlay that runs the guide steps is GuideLayer.

#include "host/engine/Node.h"

namespace vek {

class GuideClick : public Node {
public:
    static constexpr int kZOrder = 1000;

    // The present pointer; a new one on the running scene when there is none (the id is not
    // read). Null without a running scene.
    static Ref<GuideClick> shareGuide(int id);
    // The present pointer, or null; makes none.
    static Ref<GuideClick> current();
    const char* kind() const override { return "GuideClick"; }

    void setIsForceGuide(bool force) { force_ = force; }
    bool getIsForceGuide() const { return force_; }
    // Centres the pointer on (x, y) over a width × height target.
    void setNewPosition(double x, double y, double width, double height);
    // Removes the pointer after `seconds`.
    void autoRemove(double seconds);
    void removeSelf();

private:
    bool force_ = true;
};

}  // namespace vek
