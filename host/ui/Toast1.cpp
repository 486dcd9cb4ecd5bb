/*
 * Shows a message in one reused label. Each call replaces the text, attaches the toast to the
 * running scene when it has no parent, and restarts the wait, fade and removal.
 */
#include "host/ui/Toast1.h"

#include <algorithm>

#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/PopupLog.h"

namespace vek {

namespace {
constexpr double kShowSeconds = 1.5;
constexpr double kFadeSeconds = 0.5;
constexpr double kFontSize = 24;
}  // namespace

Ref<Toast1> Toast1::createFromCCBI() {
    auto toast = std::make_shared<Toast1>();
    toast->setAnchorPoint({0.5, 0.5});
    toast->label_ = Label::create("", "", kFontSize);
    toast->addChild(toast->label_);
    return toast;
}

void Toast1::addWithStringAndFade(const std::string& text) {
    addWithStringAndFade(text, kShowSeconds + kFadeSeconds);
}

void Toast1::addWithStringAndFade(const std::string& text, double shownSeconds) {
    text_ = text;
    if (label_) label_->setString(text);
    Runtime& runtime = rt();
    // Recorded before the scene is looked up, so a text is logged even when there is no scene to
    // show it.
    runtime.get<PopupLog>().recordToast(text);
    if (!getParent()) {
        const Ref<Scene> scene = runtime.get<Director>().getRunningScene();
        if (!scene) return;
        const Size win = runtime.get<Director>().getWinSize();
        setPosition(win.width / 2, win.height / 2);
        scene->addChild(refOf(this), kToastZOrder);
    }
    // A toast that is still showing would otherwise be removed by its earlier sequence.
    stopAllActions();
    setOpacity(255);
    // For example, 2.0 gives a fade of 0.5 after 1.5; 0.3 gives a fade of 0.3 with no wait.
    const double fade = std::min(kFadeSeconds, std::max(0.0, shownSeconds));
    const double keep = std::max(0.0, shownSeconds - fade);
    runAction(Sequence::create({DelayTime::create(keep), FadeOut::create(fade), RemoveSelf::create()}));
}

void Toast1::describeFields(std::string& out) const { out += " text=\"" + text_ + "\""; }

}  // namespace vek
