#pragma once
// The mining board's plain records: a cell (MineInfo) and the board of a run (MineMapInfo).

#include <array>
#include <string>

#include "host/base/Object.h"
#include "mining/MineRules.h"

namespace vek {

class MineNode;

struct MineInfo {
    static constexpr int not_block_grid = mine::kNotBlockGrid;
    static constexpr int empty_grid = mine::kEmptyGrid;
    static constexpr int block_grid = mine::kBlockGrid;
    static constexpr int copper_mine_grid = mine::kCopperMineGrid;
    static constexpr int silver_mine_grid = mine::kSilverMineGrid;
    static constexpr int gold_mine_grid = mine::kGoldMineGrid;
    static constexpr int jade_mine_grid = mine::kJadeMineGrid;

    int type = empty_grid;
    int pos = 0;
    int num = 0;
    bool bDig = false;
    bool bDigging = false;
    bool bNext = false;
    WeakRef<MineNode> node;

    // The player may stand here.
    bool canPass() const { return bDig && type != block_grid; }
    // A tap may enter it.
    bool canDig() const { return bNext && type != block_grid; }
    std::string getResPath() const { return mine::resPath(type); }
};

struct MineMapInfo {
    static constexpr int LIE = mine::kColumns;
    static constexpr int HANG = mine::kRows;
    static constexpr int TOTAL = mine::kCells;
    static constexpr int MAX_BLOCK = mine::kBlocks;
    static constexpr int MAX_STEP = mine::kSteps;

    std::array<MineInfo, TOTAL> mapData;  // index 0 is cell 1
    int usedStep = 0;
    int curPos = -1;
    int copperMine = 0, silverMine = 0, goldMine = 0, jadeMine = 0;
    int lastDigType = mine::kNoFind;
    int lastGetNum = 0;
    int serverStep = 0;

    int getLeaveStep() const { return MAX_STEP - usedStep; }
    void reset() {
        usedStep = 0;
        curPos = -1;
        copperMine = silverMine = goldMine = jadeMine = 0;
        lastDigType = mine::kNoFind;
        serverStep = 0;
    }
    // The cell record of a cell number; null off the board.
    MineInfo* cell(int pos) { return mine::onBoard(pos) ? &mapData[static_cast<size_t>(pos - 1)] : nullptr; }
    std::array<int, TOTAL> kinds() const {
        std::array<int, TOTAL> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = mapData[i].type;
        return out;
    }
    // The tally of an ore kind; null for other kinds.
    int* tally(int kind) {
        switch (kind) {
            case mine::kCopperMineGrid: return &copperMine;
            case mine::kSilverMineGrid: return &silverMine;
            case mine::kGoldMineGrid: return &goldMine;
            case mine::kJadeMineGrid: return &jadeMine;
            default: return nullptr;
        }
    }
};

}  // namespace vek
