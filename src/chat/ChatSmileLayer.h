#pragma once
// The chat panel's smiley picker: a grid of 8 × 5 cells of 60 px whose bottom-right corner is
// the picker's origin (ChatRules.h). It takes every touch; when a touch ends it appends the
// code of the smiley under it to the input line (while the line has room for one), then
// shrinks away and removes itself, whatever the touch hit.

#include "core/base/CCBICellBase.h"
#include "core/host/InputLabel.h"

namespace vek {

class ChatSmileLayer : public CCBICellBase {
public:
    static constexpr const char* kLayout = "chat/b_smile.ccbi";
    static constexpr double kScaleTime = 0.1;
    // Above the panel's own menus and buttons.
    static constexpr int kTouchPriority = -129;

    static Ref<ChatSmileLayer> create();
    const char* kind() const override { return "ChatSmileLayer"; }

    // `input`: the line the picked code goes into.
    void init(const Ref<InputLabel>& input);
    void removeSelf();

private:
    void onTouch(const Args& args);

    WeakRef<InputLabel> input_;
    bool done_ = false;
};

}  // namespace vek
