/*
 * Fills one member row from plain values and keeps the unshortened name and the position for the
 * tab to read back on a tap.
 */
#include "faction/FactionMemberCell.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "faction/FactionLabels.h"
#include "faction/FactionRules.h"

namespace vek {

Ref<FactionMemberCell> FactionMemberCell::create() { return makeScreen<FactionMemberCell>(); }

void FactionMemberCell::bindings(LayoutBindings& b) {
    b.member("player", player);
    b.member("myp", myp);
    b.member("level", level);
    b.member("contribute", contribute);
}

void FactionMemberCell::init(const std::string& name, int position, int levelNumber, int exploit) {
    CCBReaderLoad(kLayout);
    player_ = name;
    position_ = position;
    // Shortened while still in GB2312 and converted afterwards; player_ keeps the full name.
    setLabelText(player, UtilTools::GB2312ToUTF8(chatShortName(name)));
    setLabelText(myp, positionText(position, true));
    setLabelText(level, std::to_string(levelNumber));
    setLabelText(contribute, std::to_string(exploit));
    // Comes after the layout is loaded, since the four labels are bound only then.
    highlight_.attach(*this, {player, myp, level, contribute});
}

void FactionMemberCell::setProgress() { highlight_.on(kHighlightTime); }

void FactionMemberCell::cancelProgress() { highlight_.off(); }

}  // namespace vek
