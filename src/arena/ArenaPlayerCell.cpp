/*
 * Draws one opponent and passes taps on to the owning screen through two callbacks. Setup goes in
 * steps: init loads the layout and stores the record, setInfo fills the labels, setCallback stores
 * the targets that the tap handlers call, and setIsFight opens the fight button.
 */
#include "arena/ArenaPlayerCell.h"

#include "core/host/UtilTools.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<ArenaPlayerCell> ArenaPlayerCell::create() { return makeScreen<ArenaPlayerCell>(); }

void ArenaPlayerCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("name", name);
    b.member("rank", rank);
    b.member("power", power);
    b.member("level", level);
    b.member("headPic", headPic);
    b.handler("onFight", &ArenaPlayerCell::onFight);
    b.handler("onPlayerInfo", &ArenaPlayerCell::onPlayerInfo);
}

void ArenaPlayerCell::init(const ArenaPlayer& record) {
    CCBReaderLoad(kLayout);
    record_ = record;
}

void ArenaPlayerCell::setInfo(const ArenaPlayer& record) {
    record_ = record;
    if (name) name->setString(UtilTools::GB2312ToUTF8(record.shortName));
    // A missing rank or power shows as 0 here, whereas the player card leaves it blank.
    if (rank) rank->setString(std::to_string(record.rank.value_or(0)));
    if (power) power->setString(std::to_string(record.power.value_or(0)));
    if (level) level->setString("LV." + std::to_string(record.lev));
    if (headPic) headPic->setDisplayFrame("head" + std::to_string(record.head) + ".png");
}

void ArenaPlayerCell::setCallback(Callback fight, Callback info) {
    fight_ = std::move(fight);
    info_ = std::move(info);
}

void ArenaPlayerCell::onFight(const Args&) {
    // The flag starts false, so a new cell refuses fights until setIsFight(true).
    if (!isNoCd) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextCannotFight);
        return;
    }
    fight_(record_.name);
}

void ArenaPlayerCell::onPlayerInfo(const Args&) { info_(); }

}  // namespace vek
