/*
 * Keeps one current target and brings the player to it in two steps that share it. A request
 * stores the target and books an answer through the scheduler; the answer opens the screen for
 * whatever target is stored by then. The walker then turns a distance from the places table into a
 * delay and opens the final screen when that delay ends. Each walk carries a copy of its target,
 * and the arrival compares it with the stored one, so a changed target cancels the opening without
 * touching the timer.
 */
#include "core/host/TaskTrace.h"

#include <algorithm>
#include <cmath>

#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

// The table's keys are text, so the city id is looked up as a string.
ValueRef cityPlaces(int city) { return shareMap().getDataFormFile(TaskTrace::kPlacesTable)[std::to_string(city)]; }

// Seconds from the city's entry to a place of it; none when either is missing.
std::optional<double> walkTime(ValueRef city, ValueRef place) {
    // With the entry at (0, 0) and a place at (300, 400), the distance is 500 and the walk takes
    // 500 / 240, about 2.08 s. A distance of 3000 would give 12.5 s and is held to 10. A missing
    // coordinate counts as 0.
    if (!city.isObject() || !place.isObject()) return std::nullopt;
    const ValueRef enter = city["enter"];
    const double dx = place["x"].asDouble(0) - enter["x"].asDouble(0);
    const double dy = place["y"].asDouble(0) - enter["y"].asDouble(0);
    const double seconds = std::hypot(dx, dy) / TaskTrace::kWalkSpeed;
    // Must come before the clamp, which would let a NaN through unchanged.
    if (!std::isfinite(seconds)) return TaskTrace::kLongestWalk;
    return std::clamp(seconds, 0.0, TaskTrace::kLongestWalk);
}

std::string placeText(int city) { return "city " + std::to_string(city); }

}  // namespace

TaskTrace& TaskTrace::getInstance() { return rt().get<TaskTrace>(); }

void TaskTrace::taskTraceFuben(int stage) {
    target_ = TraceTarget{TraceTarget::Kind::Fuben, stage, 0, 0};
    ++requests_;
    answerNextFrame();
}

void TaskTrace::taskTraceNpc(int city, int npc) {
    target_ = TraceTarget{TraceTarget::Kind::Npc, 0, city, npc};
    ++requests_;
    answerNextFrame();
}

// Timers keep running: a pending answer finds kind None and opens nothing, and a walk begun for a
// real target fails the comparison in arrive.
void TaskTrace::clearId() { target_ = TraceTarget{}; }

// The id alone does not prove a walk: one dropped with its scene never reaches arrive, which would
// have reset it, so the scheduler is asked too.
bool TaskTrace::isWalking() const { return walkTimer_ != 0 && rt().get<Scheduler>().isScheduled(walkTimer_); }

void TaskTrace::answerNextFrame() {
    Scheduler& scheduler = rt().get<Scheduler>();
    if (answerTimer_ != 0 && scheduler.isScheduled(answerTimer_)) return;  // one answer, for the latest target
    answerTimer_ = scheduler.schedule(Callback([](const Args&) { getInstance().answer(); }), 0, 1);
}

void TaskTrace::answer() {
    // Reset before the screen opens, so a request made while it opens books a new answer. The copy
    // of the target keeps such a request from changing the values being passed.
    answerTimer_ = 0;
    const TraceTarget t = target_;
    switch (t.kind) {
        case TraceTarget::Kind::Fuben: openScreen("addQulTraceFuben", t.stage); break;
        case TraceTarget::Kind::Npc: openScreen("addQulTraceNpc", t.city, t.npc); break;
        case TraceTarget::Kind::None: break;
    }
}

// ---- the walker

std::optional<double> TaskTrace::doorWalkTime(int city) {
    const ValueRef places = cityPlaces(city);
    return walkTime(places, places["door"]);
}

std::optional<double> TaskTrace::npcWalkTime(int city, int npc) {
    const ValueRef places = cityPlaces(city);
    return walkTime(places, places["npc"][std::to_string(npc)]);
}

std::optional<TraceNpcPlace> TaskTrace::npcPlace(int city, int npc) {
    const ValueRef place = cityPlaces(city)["npc"][std::to_string(npc)];
    if (!place.isObject()) return std::nullopt;
    return TraceNpcPlace{place["x"].asDouble(0), place["y"].asDouble(0), place["head"].asInt(0),
                         place["name"].asString(), place["say"].asString()};
}

void TaskTrace::traceDoor() {
    const int city = CityScene::getCityScene().getSceneId();
    const std::optional<double> seconds = doorWalkTime(city);
    if (!seconds) logWarn("tracer: no door place in " + placeText(city) + "; the role stands at the door at once");
    walk(seconds.value_or(0), target_, true);
}

void TaskTrace::traceNpc() {
    if (target_.kind != TraceTarget::Kind::Npc) {
        logWarn("tracer: no NPC is traced; the role does not walk");
        return;
    }
    // The city is the one the role stands in, not target_.city, because the walk takes place in
    // the running scene.
    const int city = CityScene::getCityScene().getSceneId();
    const std::optional<double> seconds = npcWalkTime(city, target_.npc);
    if (!seconds) {
        logWarn("tracer: no place of NPC " + std::to_string(target_.npc) + " in " + placeText(city) +
                "; the role stands at the NPC at once");
    }
    walk(seconds.value_or(0), target_, false);
}

void TaskTrace::walk(double seconds, TraceTarget target, bool toDoor) {
    Scheduler& scheduler = rt().get<Scheduler>();
    // The old walk is cancelled even when no scene is running; in that case nothing new starts and
    // no screen will open.
    if (walkTimer_ != 0) scheduler.unschedule(walkTimer_);
    walkTimer_ = 0;
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    // Tied to the city scene: a new scene (a fight, another city) drops the walk with it.
    walkTimer_ = scheduler.scheduleFor(
        scene, Callback([target, toDoor](const Args&) { getInstance().arrive(target, toDoor); }), 0, 1, seconds);
}

void TaskTrace::arrive(TraceTarget target, bool toDoor) {
    walkTimer_ = 0;
    // Compares by value: asking again for the same NPC during the walk still lets it arrive, while
    // asking for another one does not.
    if (target_ != target) {
        logInfo("tracer: the target changed during the walk; nothing opens");
        return;
    }
    if (toDoor) {
        // A door reached without a dungeon target is opened with stage 0.
        openScreen("addQulOpenDoor", target.kind == TraceTarget::Kind::Fuben ? target.stage : 0, 0, 0);
        return;
    }
    // An NPC absent from the table still opens its screen, with head 0 and empty texts.
    const std::optional<TraceNpcPlace> npc = npcPlace(CityScene::getCityScene().getSceneId(), target.npc);
    openScreen("addQulTask", target.npc, npc ? npc->head : 0, UtilTools::UTF8ToGB2312(npc ? npc->name : ""),
               UtilTools::UTF8ToGB2312(npc ? npc->say : ""));
}

}  // namespace vek
