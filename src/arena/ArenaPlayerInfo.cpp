/*
 * Fills a card once from a PlayerCardRecord, which the cardOf functions make from an opponent, a
 * top-list entry or a fight record. The mode changes only the caption of the score line; its value
 * comes from the record's power field either way.
 */
#include "arena/ArenaPlayerInfo.h"

#include "core/host/UtilTools.h"

namespace vek {

namespace {

// An unset value becomes empty text, so it cannot be mistaken for a real 0.
std::string shownNumber(const std::optional<int>& n) { return n ? std::to_string(*n) : std::string(); }

}  // namespace

Ref<ArenaPlayerInfo> ArenaPlayerInfo::create() { return makeScreen<ArenaPlayerInfo>(); }

void ArenaPlayerInfo::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("head", head);
    b.member("name", name);
    b.member("lev", lev);
    b.member("rank", rank);
    b.member("win", win);
    b.member("score", score);
    b.member("scoreTxt", scoreTxt);
}

void ArenaPlayerInfo::init(const PlayerCardRecord& record, const std::string& mode) {
    CCBReaderLoad(kLayout);
    // An empty box leaves no area that counts as inside the card, so any touch closes it.
    setAllowSize(0, 0, 0, 0);
    if (head && record.head != 0) head->setDisplayFrame("head" + std::to_string(record.head) + ".png");
    if (name) name->setString(UtilTools::GB2312ToUTF8(record.name));
    if (lev) lev->setString("LV." + std::to_string(record.lev));
    if (rank) rank->setString(shownNumber(record.rank));
    if (win) win->setString(shownNumber(record.wins));
    if (score) score->setString(shownNumber(record.power));
    if (mode == kContestMode && scoreTxt) scoreTxt->setString(kContestCaption);
}

}  // namespace vek
