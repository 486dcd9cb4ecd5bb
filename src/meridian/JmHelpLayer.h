#pragma once
// The rules dialogs of the meridian window's two tabs: a title above numbered rules, from the
// top of the help dialog's text area. The realm rules set the text's height to the lines plus
// 50 and scroll when that is taller than the area.

#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class JmHelpLayer : public HelpNormalDialog {
public:
    static Ref<JmHelpLayer> create();
    void init();
    const char* kind() const override { return "JmHelpLayer"; }
};

class JingJieHelpLayer : public HelpNormalDialog {
public:
    static Ref<JingJieHelpLayer> create();
    void init();
    const char* kind() const override { return "JingJieHelpLayer"; }
};

}  // namespace vek
