/*
 * Holds the table of advice buttons and the test that opens each by main quest progress.
 */
#include "fight/DefeatRules.h"

namespace vek {

const std::array<DefeatAdvice, 6>& defeatAdvices() {
    static const std::array<DefeatAdvice, 6> table = {{
        {"canwuBtn", "onCanwu", 1009, 2, 1001},
        {"yaowuBtn", "onYaowu", 1019, 0, 1002},
        {"jingmaiBtn", "onJingmai", 1015, 2, 1003},
        {"wuxueBtn", "onWuxue", 1004, 2, 1004},
        {"duanzaoBtn", "onDuanzao", 1012, 1, 1005},
        {"xinfaBtn", "onXinfa", 1025, 2, 1006},
    }};
    return table;
}

bool defeatAdviceShown(const DefeatAdvice& advice, int questId, int questState) {
    if (questId < advice.questId) return false;
    // For the gate 1009 with state 2, quest 1009 in state 2 stays hidden, while 1009 in state 3
    // and 1010 in state 0 show.
    if (questId == advice.questId && questState <= advice.questState) return false;
    return true;
}

}  // namespace vek
