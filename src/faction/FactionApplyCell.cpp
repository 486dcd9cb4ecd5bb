/*
 * Fills one applicant row from a level and a received name, then lends its two labels to a
 * highlight that the dialog switches on and off.
 */
#include "faction/FactionApplyCell.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "faction/FactionLabels.h"

namespace vek {

Ref<FactionApplyCell> FactionApplyCell::create() { return makeScreen<FactionApplyCell>(); }

void FactionApplyCell::bindings(LayoutBindings& b) {
    b.member("player", player);
    b.member("level", level);
}

void FactionApplyCell::init(int levelNumber, const std::string& name) {
    CCBReaderLoad(kLayout);
    player_ = name;
    // The name is shortened while still in GB2312 and converted afterwards; player_ keeps the full
    // form.
    setLabelText(player, UtilTools::GB2312ToUTF8(chatShortName(name)));
    setLabelText(level, std::to_string(levelNumber));
    // Attached after the layout has loaded, since it takes the bound label nodes.
    highlight_.attach(*this, {player, level});
}

void FactionApplyCell::setProgress() { highlight_.on(kHighlightTime); }

void FactionApplyCell::cancelProgress() { highlight_.off(); }

}  // namespace vek
