/*
 * Turns the player's quest progress into the button lists of the hub and into queues of buttons
 * still to be presented. The first update builds the lists and announces nothing; a later step
 * compares the rows with the progress, drops what already stands, queues the rest and may start a
 * guide. The dungeon id and the list of status-2 quests are shared through GlobalData, so the
 * unlock rules must read the id before a guide start resets it.
 */
#include "hub/UiOpenData.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Pack.h"
#include "core/PlayerProperty.h"
#include "core/host/DataMap.h"
#include "core/host/GuideLayer.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"

namespace vek {

Ref<UiOpenData> UiOpenData::create() {
    auto model = std::make_shared<UiOpenData>();
    model->init();
    return model;
}

void UiOpenData::init() {
    rows_ = readUnlockRows(shareMap().getDataFormFile(kRowsTable));
    guideTable_ = shareMap().getDataFormFile(kGuideTable).copy();
}

QuestProgress UiOpenData::progress() const {
    const Value& base = shareVekMgr().getPlayerData().gBase;
    return QuestProgress{base["task"].asInt(), base["taskState"].asInt()};
}

bool UiOpenData::updateOpenUi(int num) {
    // A first call with 10 also ends here: whatever the progress has reached goes straight into
    // the lists, with no pending entries and no guide.
    if (!built_) {
        build();
        built_ = true;
        return true;
    }
    if (num != kStepNum) return true;
    const bool noGuide = unlockStep();
    // Sent after the step, so listeners find the pending buttons and the guide decision already in
    // place.
    EventDispatcher::getInstance().dispatch(Event::openUI);
    PlayerProperty::getInstance().cleanBasePower();
    return noGuide;
}

void UiOpenData::build() {
    rows_ = readUnlockRows(shareMap().getDataFormFile(kRowsTable));
    ShownButtons shown = buildShownButtons(rows_, progress());
    // startGuide reads this list back from GlobalData to count the records it sends, so the build
    // has to come before any guide start.
    GlobalData::getInstance().setStatue2List(std::move(shown.statue2List));
    showBtns_ = std::move(shown.menu);
    leftBtns_ = std::move(shown.left);
    rightBtns_ = std::move(shown.right);
}

bool UiOpenData::unlockStep() {
    const QuestProgress now = progress();
    // The qualified name is needed because the member function of the same name hides the free
    // one.
    UnlockedButtons found = ::vek::unlockStep(rows_, now, GlobalData::getInstance().getCurFubenId());
    // Must run before the bar lists are written below, or every new bar entry would count as
    // already standing.
    dropAlreadyShown(found, showBtns_, leftBtns_, rightBtns_, announcedNoneBtns_);
    // Menu entries are only queued and join showBtns_ through addShowBtn, while bar entries enter
    // their list at once. Repeating a step before the presentation overwrites the same key and
    // makes no duplicate.
    for (auto& [pos, name] : found.menu) newOpenBtns_[pos] = name;
    for (auto& [pos, name] : found.left) {
        leftNewBtns_[pos] = name;
        leftBtns_[pos] = name;
    }
    for (auto& [pos, name] : found.right) {
        rightNewBtns_[pos] = name;
        rightBtns_[pos] = name;
    }
    if (found.noneBtnId != 0) {
        noneBtnId_ = found.noneBtnId;
        announcedNoneBtns_.push_back(found.noneBtnId);
    }
    return startGuide(now.task);
}

void UiOpenData::addShowBtn(int pos, const std::string& name) {
    const size_t at = menuInsertIndex(pos, showBtns_.size());
    showBtns_.insert(showBtns_.begin() + static_cast<std::ptrdiff_t>(at), name);
}

bool UiOpenData::startGuide(int guideId) {
    GlobalData& cache = GlobalData::getInstance();
    // The quest id comes from the caller but the state from the player data, so the pair is only
    // meaningful for the current quest.
    const QuestProgress now{guideId, progress().taskState};
    const GuideStart plan = planGuideStart(guideTable_, cache.getStatue2List(), now, cache.getCurFubenId());
    // Records go out even when no guide follows. Two status-2 rows for a finished quest send two
    // records.
    for (int i = 0; i < plan.guideRecords; ++i) {
        Value record = Value::object();
        VekMgr::addJsonInt(record, "cmd", command_set_guideId);
        VekMgr::addJsonInt(record, "sign", guideId);
        shareVekMgr().sendMsgFromQul(record);
    }
    if (!plan.steps) return true;

    GuideLayer::getInstance().setGuideArray(*plan.steps);
    if (Ref<MainUILayer> hub = mainInstance()) hub->forceOpenMenu();
    // The dungeon id is used up, so a guide tied to that fight does not match again on the next
    // request.
    cache.setCurFubenId(-1);
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) {
        // The level-up pop-up uses this tag and would otherwise stay on screen with the guide.
        if (scene->getChildByTag(kLevelUpTag)) scene->removeChildByTag(kLevelUpTag);
    }
    return false;
}

}  // namespace vek
