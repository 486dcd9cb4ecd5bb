/*
 * Decides from table rows and quest progress which buttons stand, which ones a step unlocks and
 * which guide it starts. The build accepts everything reached so far, whereas a step matches one
 * exact quest and state, and a separate pass removes what is already shown. The functions keep no
 * state and change nothing but the argument passed to dropAlreadyShown, so the caller must supply
 * the current lists each time.
 */
#include "hub/UnlockRules.h"

#include <algorithm>

namespace vek {

// The upper bound is open only for the right bar: 9 is menu, 15 is nowhere, 29 is left, and 30 or
// 300 is right.
ButtonPlace placeOf(int pos) {
    if (pos >= 1 && pos <= 9) return ButtonPlace::Menu;
    if (pos >= 20 && pos <= 29) return ButtonPlace::Left;
    if (pos >= 30) return ButtonPlace::Right;
    return ButtonPlace::None;
}

std::vector<UnlockRow> readUnlockRows(ValueRef table) {
    std::vector<UnlockRow> rows;
    if (!table.isArray()) return rows;
    rows.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const ValueRef r = table[i];
        UnlockRow row;
        row.pos = r["pos"].asInt();
        row.name = r["name"].asString();
        row.task = r["task"].asInt();
        row.taskStatus = r["taskStatus"].asInt();
        row.imgId = r["imgId"].asString();
        row.promptType = r["promptType"].asInt();
        rows.push_back(std::move(row));
    }
    // File order matters to callers: later rows win a shared position at the build, and lookups by
    // name take the first match.
    return rows;
}

ShownButtons buildShownButtons(const std::vector<UnlockRow>& rows, QuestProgress progress) {
    ShownButtons shown;
    // The map sorts the names by position and lets a later row replace an earlier one; the
    // resulting list no longer holds the positions.
    std::map<int, std::string> menu;
    for (const UnlockRow& row : rows) {
        // Collected before the filters, so quests not yet reached and rows without a button are
        // included. Duplicates stay, because planGuideStart counts them.
        if (row.taskStatus == 2) shown.statue2List.push_back(row.task);
        const double threshold = row.taskStatus == 3 ? 0.5 : row.taskStatus;
        // An earlier quest passes whatever the state. On the current quest a status 3 row fails at
        // state 0 (0 < 0.5) and passes at state 1, while a status 2 row needs state 2.
        const bool reached = row.task < progress.task || (row.task == progress.task && progress.taskState >= threshold);
        if (row.pos == 0 || !reached) continue;
        switch (placeOf(row.pos)) {
            case ButtonPlace::Menu: menu[row.pos] = row.name; break;
            case ButtonPlace::Left: shown.left[row.pos] = row.name; break;
            case ButtonPlace::Right: shown.right[row.pos] = row.name; break;
            case ButtonPlace::None: break;
        }
    }
    for (auto& [pos, name] : menu) shown.menu.push_back(name);
    return shown;
}

bool announcesFeatureWithoutButton(int questId) {
    return questId == 1013 || questId == 1014 || questId == 1018 || questId == 1019 || questId == 1033;
}

UnlockedButtons unlockStep(const std::vector<UnlockRow>& rows, QuestProgress progress, int curFubenId) {
    UnlockedButtons found;
    for (const UnlockRow& row : rows) {
        int threshold = row.taskStatus;
        // Only the threshold is lowered, to 1 for this one fight; the row then no longer matches
        // at state 3 while the dungeon id is 10110.
        if (row.taskStatus == 3 && row.task == 1015 && curFubenId == 10110) threshold = 1;
        // Equality, not "at least": a state that is skipped unlocks nothing here, and such a
        // button appears only at the next build.
        if (progress.taskState != threshold || progress.task != row.task) continue;
        if (row.pos == 0) {
            if (announcesFeatureWithoutButton(row.task)) found.noneBtnId = row.task;
            continue;
        }
        switch (placeOf(row.pos)) {
            case ButtonPlace::Menu: found.menu[row.pos] = row.name; break;
            case ButtonPlace::Left: found.left[row.pos] = row.name; break;
            case ButtonPlace::Right: found.right[row.pos] = row.name; break;
            case ButtonPlace::None: break;
        }
    }
    return found;
}

void dropAlreadyShown(UnlockedButtons& found, const std::vector<std::string>& menu, const std::map<int, std::string>& left,
                      const std::map<int, std::string>& right, const std::vector<int>& announced) {
    // Menu entries are compared by name, as the shown list has no positions.
    std::erase_if(found.menu, [&menu](const auto& entry) {
        return std::find(menu.begin(), menu.end(), entry.second) != menu.end();
    });
    // A bar entry is dropped only when position and name both agree, so a different name at an
    // occupied position still counts as an unlock.
    const auto standing = [](const std::map<int, std::string>& bar) {
        return [&bar](const auto& entry) {
            const auto at = bar.find(entry.first);
            return at != bar.end() && at->second == entry.second;
        };
    };
    std::erase_if(found.left, standing(left));
    std::erase_if(found.right, standing(right));
    if (std::find(announced.begin(), announced.end(), found.noneBtnId) != announced.end()) found.noneBtnId = 0;
}

GuideStart planGuideStart(ValueRef guideTable, const std::vector<int>& statue2List, QuestProgress progress,
                          int curFubenId) {
    GuideStart plan;
    // The table is keyed by quest id and then by state, both as text: quest 1015 at state 2 reads
    // "1015", then "2", then "content".
    const ValueRef quest = guideTable[std::to_string(progress.task)];
    if (progress.taskState == 2) {
        // With two status-2 rows for the quest this gives 2; in any other state the count stays 0.
        plan.guideRecords = static_cast<int>(std::count(statue2List.begin(), statue2List.end(), progress.task));
    }
    const std::string content = quest[std::to_string(progress.taskState)]["content"].asString();
    if (!content.empty()) {
        plan.steps = content;
        return plan;
    }
    // Reached only when the current state has no steps. The entry "3" then applies at any state,
    // provided its dungeon matches.
    const ValueRef afterFight = quest["3"];
    if (afterFight.isObject() && afterFight.has("fubenId") && afterFight["fubenId"].asInt() == curFubenId) {
        const std::string steps = afterFight["content"].asString();
        if (!steps.empty()) plan.steps = steps;
    }
    return plan;
}

size_t menuInsertIndex(int pos, size_t size) {
    // Position 4 in a list of 6 gives index 3; in a list of 2 it is capped at 2, the end. Position
    // 7 in a list of 6 gives index 5, ahead of the last button.
    if (pos == 2 || pos == 4) return std::min(static_cast<size_t>(pos - 1), size);
    return size == 0 ? 0 : size - 1;
}

int menuSlotOf(size_t count, size_t index) {
    // For 4 buttons the indexes 0, 1, 2, 3 give the slots 4, 3, 2, 0. Slot 1 is never used,
    // because the last button moves to 0.
    const int slot = static_cast<int>(count) - static_cast<int>(index);
    return slot == 1 ? 0 : slot;
}

namespace {
// The pointer refers into `rows` and holds only while that vector is unchanged; the callers copy
// the field out at once.
const UnlockRow* firstNamed(const std::vector<UnlockRow>& rows, const std::string& name) {
    for (const UnlockRow& row : rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}
}  // namespace

std::optional<std::string> imgIdOf(const std::vector<UnlockRow>& rows, const std::string& name) {
    // An empty result means that no row has the name, which differs from a row whose icon text is
    // empty.
    if (const UnlockRow* row = firstNamed(rows, name)) return row->imgId;
    return std::nullopt;
}

std::optional<std::string> noneBtnImgOf(const std::vector<UnlockRow>& rows, int questId) {
    for (const UnlockRow& row : rows) {
        // The position check skips rows of the same quest that do unlock a button.
        if (row.task == questId && row.pos == 0) return row.imgId;
    }
    return std::nullopt;
}

std::optional<int> promptTypeOf(const std::vector<UnlockRow>& rows, const std::string& name) {
    if (const UnlockRow* row = firstNamed(rows, name)) return row->promptType;
    return std::nullopt;
}

}  // namespace vek
