/*
 * Turns learned arts, table records and trial data into what a slot editor shows, and keeps the
 * edited scheme. offeredArts fixes the grid order, and an art's place in that order is the index
 * choose takes. choose only remembers the index; place then writes the art into a slot and forgets
 * the choice. An id of 0 stands for an empty slot, so the membership tests exclude it.
 */
#include "fight/KfSchemeModel.h"

#include <algorithm>

#include "core/ArtRecord.h"

namespace vek {

namespace {
constexpr size_t kColumns = 4;
constexpr size_t kShownCells = 12;
constexpr double kRowHeight = 110;
constexpr double kColumnWidth = 103;
constexpr double kFirstX = 60;
constexpr double kFirstRowDrop = 50;
}  // namespace

std::string joinSlotIds(const SlotIds& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

Value slotIdsToValue(const SlotIds& ids) {
    Value list = Value::array();
    for (int id : ids) list.append(id);
    return list;
}

std::optional<SlotIds> slotIdsFromValue(ValueRef value) {
    if (!value.isArray()) return std::nullopt;
    SlotIds ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = value[i].asInt(0);
    return ids;
}

// An ultimate is dropped before the scheme is looked at, so one already in a slot gets no cell
// unless offer.ultimates is set.
std::vector<SkillBase> offeredArts(const std::vector<SkillBase>& learned, ValueRef artTable, const SlotIds& scheme,
                                   KfOffer offer) {
    std::vector<SkillBase> out;
    for (const SkillBase& art : learned) {
        if (!offer.ultimates && isUltimate(artTable[std::to_string(art._id)])) continue;
        const bool inScheme = std::find(scheme.begin(), scheme.end(), art._id) != scheme.end() && art._id != 0;
        if (offer.schemeFirst && inScheme) {
            // Inserting at the front reverses the order met: learned 1, 2, 3, 4 with 2 and 4 in
            // the scheme gives 4, 2, 1, 3.
            out.insert(out.begin(), art);
        } else {
            out.push_back(art);
        }
    }
    return out;
}

std::string kfName(ValueRef artTable, int artId) { return artTable[std::to_string(artId)]["_kfName"].asString(); }

std::string kfIconFrame(int artId) { return "ico_" + std::to_string(artId) + ".png"; }

bool kfExhausted(ValueRef trialData, int artId) {
    const ValueRef left = trialData["surplus"][std::to_string(artId)];
    return left.isNumber() && left.asInt(1) == 0;
}

KfGrid kfGridFor(Size background, size_t cellCount) {
    KfGrid grid;
    grid.view = {background.width - 10, background.height - 20};
    grid.scrolls = cellCount > kShownCells;
    // Rows are rounded up: 13 cells give 12 / 4 + 1 = 4 rows, 440 high. The subtraction runs only
    // above 12 cells, so a count of 0 cannot wrap.
    grid.contentHeight = grid.scrolls ? static_cast<double>((cellCount - 1) / kColumns + 1) * kRowHeight
                                      : grid.view.height;
    return grid;
}

// Rows are measured down from the content's top: index 5 in a height of 440 lands at (163, 280).
Point kfCellPosition(size_t index, double contentHeight) {
    return {kFirstX + static_cast<double>(index % kColumns) * kColumnWidth,
            contentHeight - kFirstRowDrop - static_cast<double>(index / kColumns) * kRowHeight};
}

Point kfFirstRowOffset(const KfGrid& grid) { return {0, grid.view.height - grid.contentHeight}; }

KfSchemeModel::KfSchemeModel(const SlotIds& scheme, std::vector<int> offered)
    : usingKf_(scheme), offered_(std::move(offered)) {}

bool KfSchemeModel::inScheme(int artId) const {
    return artId != 0 && std::find(usingKf_.begin(), usingKf_.end(), artId) != usingKf_.end();
}

bool KfSchemeModel::isUsing(size_t index) const { return index < offered_.size() && inScheme(offered_[index]); }

bool KfSchemeModel::choose(size_t index) {
    if (index >= offered_.size() || isUsing(index)) return false;
    selectKfFlag_ = index;
    return true;
}

// A chosen art overwrites a filled slot directly, and the change then carries both ids. A slot
// number out of range leaves the choice standing.
std::optional<KfSchemeModel::Change> KfSchemeModel::place(int slot) {
    if (slot < 1 || slot > static_cast<int>(usingKf_.size())) return std::nullopt;
    Change change;
    change.slot = slot;
    change.oldId = usingKf_[slot - 1];
    change.newId = selectKfFlag_ ? offered_[*selectKfFlag_] : 0;
    if (change.newId == 0 && change.oldId == 0) return std::nullopt;
    usingKf_[slot - 1] = change.newId;
    selectKfFlag_.reset();
    return change;
}

}  // namespace vek
