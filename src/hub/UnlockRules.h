#pragma once
// The rules of the hub's button unlocking over the rows of "zjm.data" and the guide table
// "functionOpenSeq.data": which buttons show at login, which ones a progress step unlocks, and
// which guide the step starts. Plain functions over plain data; the model UiOpenData applies them.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// One hub button row of "zjm.data".
struct UnlockRow {
    int pos = 0;             // 1..9 menu, 20..29 left bar, 30+ right bar, 0 no button
    std::string name;        // the hub member the row unlocks
    int task = 0;            // quest id of the unlock
    int taskStatus = 0;      // quest state of the unlock (3 has readings of its own)
    std::string imgId;       // icon of the fly-in
    int promptType = 0;      // bar buttons: 0 marks the button, other values fly in
};

// The logged-in role's main-quest progress.
struct QuestProgress {
    int task = 0;
    int taskState = 0;
};

enum class ButtonPlace { None, Menu, Left, Right };

// Where a row with this "pos" sits. 10 to 19 and negative positions place nothing.
ButtonPlace placeOf(int pos);

// The rows of the table, in file order; anything but an array gives no rows, a row that is
// not an object reads as an empty row.
std::vector<UnlockRow> readUnlockRows(ValueRef table);

// What the hub shows from the start.
struct ShownButtons {
    std::vector<std::string> menu;     // menu names in ascending "pos"
    std::map<int, std::string> left;   // "pos" -> name
    std::map<int, std::string> right;  // "pos" -> name
    std::vector<int> statue2List;      // quest ids of the rows whose "taskStatus" is 2
};

// The lists at the build: a row shows when it has a place, its quest is at most the current
// one, and on the current quest its state is reached (a "taskStatus" 3 counts as 0.5, so it
// shows once the quest is taken). A later row with the same "pos" replaces an earlier one.
ShownButtons buildShownButtons(const std::vector<UnlockRow>& rows, QuestProgress progress);

// What one progress step unlocks.
struct UnlockedButtons {
    std::map<int, std::string> menu;
    std::map<int, std::string> left;
    std::map<int, std::string> right;
    int noneBtnId = 0;  // quest of an unlock without a button, 0 when none
};

// The rows that unlock exactly at this quest id and state. The row of quest 1015 with
// "taskStatus" 3 unlocks at state 1 while the dungeon about to be fought is 10110.
UnlockedButtons unlockStep(const std::vector<UnlockRow>& rows, QuestProgress progress, int curFubenId);

// A step repeats at the same progress (the return from every won fight asks again), and a row
// with "taskStatus" 3 already shows from state 1 at the build: what already stands is no unlock.
// Drops from `found` the menu names already in `menu`, the bar entries already at their place
// and a feature without a button whose quest is in `announced`.
void dropAlreadyShown(UnlockedButtons& found, const std::vector<std::string>& menu, const std::map<int, std::string>& left,
                      const std::map<int, std::string>& right, const std::vector<int>& announced);

// Quests whose unlock without a button is announced with a fly-in.
bool announcesFeatureWithoutButton(int questId);

// What the guide start does for the current quest.
struct GuideStart {
    int guideRecords = 0;             // how many command-488 records to send
    std::optional<std::string> steps; // the guide to start, none when no guide starts
};

// The entry of the current state gives the guide; failing that, the quest's entry "3" when its
// "fubenId" is the dungeon about to be fought. A record goes out for each status-2 row of the
// quest while the quest is done (state 2).
GuideStart planGuideStart(ValueRef guideTable, const std::vector<int>& statue2List, QuestProgress progress,
                          int curFubenId);

// The one rule of where a newly presented menu button enters the menu: positions 2 and 4 go to
// list index k - 1 (the end when the list is shorter), every other position just before the
// last button (the only button of an empty menu). Gives a 0-based index into a list of `size`.
size_t menuInsertIndex(int pos, size_t size);

// The slot of the button at 0-based `index` in a menu of `count` buttons: the last button
// stands at slot 0, the one before it at slot 2, the first at slot `count`.
int menuSlotOf(size_t count, size_t index);

// The first row's "imgId" for a name, or for a quest's row without a button; "promptType" of
// the first row with a name. None when no row matches.
std::optional<std::string> imgIdOf(const std::vector<UnlockRow>& rows, const std::string& name);
std::optional<std::string> noneBtnImgOf(const std::vector<UnlockRow>& rows, int questId);
std::optional<int> promptTypeOf(const std::vector<UnlockRow>& rows, const std::string& name);

}  // namespace vek
