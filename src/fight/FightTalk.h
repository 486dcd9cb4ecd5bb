#pragma once
// The older talk-only story box: one line of "fubenDialog.data" at a time, moving on after the
// line's time or on a touch; at the end it closes and hands back to the fight layer as the
// story scene does.

#include "core/base/CCBIContentDialogBase.h"

namespace vek {

class FightTalk : public CCBIContentDialogBase {
public:
    static Ref<FightTalk> create();
    const char* kind() const override { return "FightTalk"; }

    void init(int dialogId, int talkType);
    void touchForNext(const Args& args);
    int currentLine() const { return current_; }

    static constexpr int kNextLineTag = 0x5703;

private:
    void showLine();
    void nextLine();
    void finish();

    int talkType_ = 0;
    int current_ = 0;
    Value lines_;
    bool finished_ = false;
};

}  // namespace vek
