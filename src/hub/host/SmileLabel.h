#pragma once
// The host's label that draws smiley codes inside chat text. Headless, the codes stay text.

#include <string>

#include "host/engine/Label.h"

namespace vek::hubhost {

class SmileLabel : public Label {
public:
    static Ref<SmileLabel> create(const std::string& text, const std::string& fontName, double fontSize) {
        auto label = std::make_shared<SmileLabel>();
        label->setFontName(fontName);
        label->setFontSize(fontSize);
        label->setString(text);
        return label;
    }
    const char* kind() const override { return "SmileLabel"; }
};

}  // namespace vek::hubhost
