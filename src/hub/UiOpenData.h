#pragma once
// The unlock model of the hub's buttons, kept by GlobalData (getMainUIDataAs<UiOpenData>()).
// The first updateOpenUi builds the lists the hub shows from the progress at that time; later
// progress steps (updateOpenUi(10)) queue the buttons they unlock as pending, start the step's
// tutorial guide and tell the hub (event openUI) to present what is pending. Pending entries
// live here, so a hub rebuilt later still presents them. A step that finds again what already
// stands (the same progress asked twice) queues nothing for it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "host/base/Value.h"
#include "hub/UnlockRules.h"

namespace vek {

class UiOpenData : public GlobalData::UnlockModel {
public:
    static constexpr const char* kRowsTable = "zjm.data";
    static constexpr const char* kGuideTable = "functionOpenSeq.data";
    static constexpr int kStepNum = 10;
    static constexpr int kLevelUpTag = 1989;

    // new + init.
    static Ref<UiOpenData> create();
    // Loads the rows and the guide table.
    void init();

    // False exactly when this call started a guide. The first call builds (whatever `num`);
    // later calls with 10 run the unlock step; any other call does nothing.
    bool updateOpenUi(int num) override;
    bool isBuilt() const { return built_; }

    const std::vector<std::string>& getShowBtns() const { return showBtns_; }
    const std::map<int, std::string>& getLeftBtns() const { return leftBtns_; }
    const std::map<int, std::string>& getRightBtns() const { return rightBtns_; }

    const std::map<int, std::string>& getNewOpenUi() const { return newOpenBtns_; }
    const std::map<int, std::string>& getLeftNewOpenUi() const { return leftNewBtns_; }
    const std::map<int, std::string>& getRightNewOpenUi() const { return rightNewBtns_; }
    void removeNewOpenUi(int pos) { newOpenBtns_.erase(pos); }
    void removeLeftNewOpenUi(int pos) { leftNewBtns_.erase(pos); }
    void removeRightNewOpenUi(int pos) { rightNewBtns_.erase(pos); }

    // Records a presented button: the menu by the one insert rule (menuInsertIndex), the bars
    // by position.
    void addShowBtn(int pos, const std::string& name);
    void addLeftBtn(int pos, const std::string& name) { leftBtns_[pos] = name; }
    void addRightBtn(int pos, const std::string& name) { rightBtns_[pos] = name; }

    int getNoneBtnId() const { return noneBtnId_; }
    void setNoneBtnId(int id) { noneBtnId_ = id; }

    std::optional<std::string> getImgId(const std::string& name) const { return imgIdOf(rows_, name); }
    std::optional<std::string> getNoneBtnImg(int questId) const { return noneBtnImgOf(rows_, questId); }
    std::optional<int> getPromptType(const std::string& name) const { return promptTypeOf(rows_, name); }

    // The guide start for quest `guideId` at the current state: records the quest with
    // command 488 per status-2 row while it is done, then starts the guide the table holds.
    // False when a guide started.
    bool startGuide(int guideId);

    size_t rowCount() const { return rows_.size(); }

private:
    QuestProgress progress() const;
    void build();
    bool unlockStep();

    bool built_ = false;
    std::vector<UnlockRow> rows_;
    Value guideTable_;
    std::vector<std::string> showBtns_;
    std::map<int, std::string> leftBtns_;
    std::map<int, std::string> rightBtns_;
    std::map<int, std::string> newOpenBtns_;
    std::map<int, std::string> leftNewBtns_;
    std::map<int, std::string> rightNewBtns_;
    int noneBtnId_ = 0;
    std::vector<int> announcedNoneBtns_;  // quests whose feature without a button was queued
};

}  // namespace vek
