/*
 * Keeps the edited belt and the free units of its candidates in step. The constructor lists the
 * candidates and then charges them for the drugs already in the edited belt. After that, select
 * marks a candidate and editSlot spends the mark, with take moving units between slot and list.
 * Hiding and showing shift the position numbers, so the shown candidates stay packed without the
 * list being reordered.
 */
#include "fight/BronzeReadyFightBelt.h"

namespace vek {

// With bag {7: 2 units, 9: 1 unit} and 7 in one stored slot, 7 gets 3 units and 9 gets 1; filling
// the stored belt then leaves 7 with 2 free.
std::vector<BeltCandidate> beltCandidates(const std::vector<std::pair<int, int>>& bagDrugs, const SlotIds& storedBelt) {
    std::vector<BeltCandidate> out;
    auto find = [&out](int id) -> BeltCandidate* {
        for (BeltCandidate& c : out) {
            if (c.id == id) return &c;
        }
        return nullptr;
    };
    for (const auto& [id, count] : bagDrugs) {
        if (id == 0 || find(id)) continue;
        out.push_back({id, count});
    }
    for (int id : storedBelt) {
        if (id == 0) continue;
        if (BeltCandidate* c = find(id)) {
            ++c->count;
        } else {
            out.push_back({id, 1});
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = static_cast<int>(i) + 1;
        if (out[i].count <= 0) out[i].shown = false;
    }
    // A candidate listed without units (a stale bag entry) closes up like one that ran out.
    for (size_t i = out.size(); i-- > 0;) {
        // Three candidates with only the second empty go from positions 1, 2, 3 to 1, 1, 2.
        if (!out[i].shown) {
            for (size_t j = i; j < out.size(); ++j) --out[j].position;
        }
    }
    return out;
}

BronzeReadyFightBelt::BronzeReadyFightBelt(const std::vector<std::pair<int, int>>& bagDrugs, const SlotIds& storedBelt,
                                           const std::optional<SlotIds>& editedBelt)
    : belt_(editedBelt.value_or(storedBelt)), candidates_(beltCandidates(bagDrugs, storedBelt)) {
    for (int slot = 1; slot <= static_cast<int>(belt_.size()); ++slot) {
        const int id = belt_[slot - 1];
        // The old id is passed as 0, so the fill charges units and gives none back.
        if (id != 0) take(slot, id, 0);
    }
}

bool BronzeReadyFightBelt::select(size_t index) {
    if (index >= candidates_.size() || !candidates_[index].shown) return false;
    selected_ = index;
    return true;
}

std::optional<BronzeReadyFightBelt::Edit> BronzeReadyFightBelt::editSlot(int slot) {
    if (slot < 1 || slot > static_cast<int>(belt_.size())) return std::nullopt;
    Edit edit;
    edit.slot = slot;
    edit.oldId = belt_[slot - 1];
    edit.from = selected_;
    edit.newId = selected_ ? candidates_[*selected_].id : 0;
    if (edit.newId == 0 && edit.oldId == 0) return std::nullopt;
    take(slot, edit.newId, edit.oldId);
    // A selection serves one edit; the next tap on a filled slot empties it unless a drug is
    // selected again.
    selected_.reset();
    return edit;
}

void BronzeReadyFightBelt::take(int slot, int newId, int oldId) {
    belt_[slot - 1] = newId;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        BeltCandidate& c = candidates_[i];
        if (oldId == 0 || c.id != oldId) continue;
        // Units can fall below 0 when the edited belt holds more than the list offers, so a return
        // from -1 to 0 keeps the candidate hidden.
        if (++c.count == 1 && !c.shown) showAgain(i);
    }
    for (size_t i = 0; i < candidates_.size(); ++i) {
        BeltCandidate& c = candidates_[i];
        if (newId == 0 || c.id != newId) continue;
        if (--c.count <= 0 && c.shown) hide(i);
    }
}

void BronzeReadyFightBelt::showAgain(size_t index) {
    candidates_[index].shown = true;
    for (size_t j = index; j < candidates_.size(); ++j) ++candidates_[j].position;
}

void BronzeReadyFightBelt::hide(size_t index) {
    candidates_[index].shown = false;
    for (size_t j = index; j < candidates_.size(); ++j) --candidates_[j].position;
}

}  // namespace vek
