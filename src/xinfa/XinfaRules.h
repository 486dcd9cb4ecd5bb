#pragma once
// What the inner-method screen decides, over plain data: the stage rows it reads, the reachable
// pages, the page of a stage, the arrows, the page tints and the title's numerals, and whether
// a reply's new level is taken.

#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

constexpr int kStonesPerPage = 6;
constexpr int kMaxStages = 36;

struct XinfaRow {
    std::string name;
    int order = 0;
    int soul = 0;
    int openLev = 0;
    int InternalForce = 0;
    int speed = 0;
};

// The rows of "xinfa.data" in chain order, the first 36 at most; a table that is not an array
// reads as none, a row that is not a record as a row of zeros.
std::vector<XinfaRow> readXinfaRows(ValueRef table);

// The page of stage i (counted from 1).
inline int pageOfStage(int stage) { return stage < 1 ? 1 : (stage - 1) / kStonesPerPage + 1; }
// The last reachable page for level L of N stages: the page of the next stage, or of the last
// stage when all are active; at least 1.
int reachablePages(int level, int stages);

struct PageArrows {
    bool left = false;
    bool right = false;
};
inline PageArrows pageArrows(int page, int pages) { return {page > 1, page < pages}; }

// The page the strip moves to after a drag in `direction` (0 back, 1 forward); none when it
// stays.
std::optional<int> turnedPage(int page, int pages, int direction);

// The tint of an active stone's picture on `page`; none where the picture keeps its colours.
std::optional<Color3B> pageTint(int page);
// "一" to "十" for 1 to 10; "" otherwise.
std::string pageNumeral(int page);
// "第" + numeral + "阶段".
std::string pageTitle(int page);

// An activation reply's "inLev": taken when it is an integer from 0 to N other than L.
enum class NewLevel { Taken, Same, Refused };
NewLevel judgeNewLevel(ValueRef inLev, int level, int stages);

}  // namespace vek
