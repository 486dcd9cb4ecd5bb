/*
 * Swaps the running scene and drives the frames. A scene is left with onExit() and then cleanup(),
 * and the next one is entered only if it is not running already. While replaceScene() is at work,
 * replacing_ makes nested requests wait in pending_ until the swap is complete. step() moves the
 * clock before anything else, so pollers, scheduler and actions share the new time.
 */
#include "host/engine/Director.h"

#include <vector>

#include "host/base/Runtime.h"
#include "host/engine/ActionManager.h"
#include "host/engine/Scene.h"
#include "host/engine/Scheduler.h"

namespace vek {

void Director::runWithScene(const Ref<Scene>& scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::replaceScene(const Ref<Scene>& scene) {
    if (replacing_) {
        pending_ = scene;
        // A flag of its own, because null is a valid request and pending_ alone could not show it.
        hasPending_ = true;
        return;
    }
    if (scene == running_) return;
    replacing_ = true;
    // The local reference keeps the old scene alive through cleanup(), even if a handler calls
    // end().
    if (const Ref<Scene> old = running_) {
        old->onExit();
        old->cleanup();
    }
    running_ = scene;
    if (running_ && !running_->isRunning()) running_->onEnter();
    // Must be reset before the pending request is taken up, or the call below would only park it
    // again.
    replacing_ = false;
    if (hasPending_) {
        hasPending_ = false;
        const Ref<Scene> next = std::move(pending_);
        pending_ = nullptr;
        replaceScene(next);
    }
}

void Director::end() {
    if (const Ref<Scene> old = running_) {
        old->onExit();
        old->cleanup();
    }
    running_ = nullptr;
}

void Director::step(double dt) {
    // Written this way to turn NaN into 0 as well, which a test for dt < 0 would let through.
    if (!(dt > 0)) dt = 0;
    now_ += dt;
    ++frames_;
    // A step inside a poller (none does today) would find the scratch taken and use its own.
    std::vector<int> ids = std::move(pollScratch_);
    ids.clear();
    // Pollers may add or remove pollers, so the ids are collected first: one removed earlier in
    // this step is skipped, one added waits for the next step.
    for (const auto& entry : pollers_) ids.push_back(entry.first);
    for (const int id : ids) {
        auto it = pollers_.find(id);
        if (it == pollers_.end()) continue;
        const std::shared_ptr<const std::function<void()>> poll = it->second;
        if (*poll) (*poll)();
    }
    pollScratch_ = std::move(ids);
    Runtime& runtime = rt();
    runtime.get<Scheduler>().update(dt);
    // The scheduler gets the frame's length, the actions the absolute time.
    runtime.get<ActionManager>().update(now_);
}

int Director::addPoller(std::function<void()> poll) {
    const int id = nextPoller_++;
    pollers_.emplace(id, std::make_shared<const std::function<void()>>(std::move(poll)));
    return id;
}

void Director::removePoller(int id) { pollers_.erase(id); }

Size currentWinSize() {
    if (Runtime* runtime = Runtime::currentOrNull()) return runtime->get<Director>().getWinSize();
    return Size{Director::kDesignWidth, Director::kDesignHeight};
}

}  // namespace vek
