#pragma once
// The running scene and the virtual clock: rt().get<Director>().
//
// step(dt) is one frame: the clock advances by dt, then (1) the registered pollers run (I/O
// sources of the services), (2) the scheduler phase, (3) the actions phase. Nothing advances
// between steps; tests and the program decide the frame times.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/base/Object.h"
#include "host/engine/Geometry.h"

namespace vek {

class Scene;

class Director {
public:
    static constexpr double kDesignWidth = 960;
    static constexpr double kDesignHeight = 640;

    Ref<Scene> getRunningScene() const { return running_; }
    // Makes `scene` the running scene and sends its tree the enter events.
    void runWithScene(const Ref<Scene>& scene);
    // Exit events (and clean-up) on the old tree, then enter events on the new one; at once.
    // Asked again from one of those handlers, the last scene asked for replaces the new one
    // as soon as this replacement is done.
    void replaceScene(const Ref<Scene>& scene);
    // Ends the running scene (exit events and clean-up); no scene runs afterwards.
    void end();

    Size getWinSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }

    void step(double dt);
    // Seconds of virtual time stepped so far.
    double now() const { return now_; }
    uint64_t frames() const { return frames_; }

    // I/O sources polled at the start of every step, in registration order.
    int addPoller(std::function<void()> poll);
    void removePoller(int id);

private:
    Ref<Scene> running_;
    bool replacing_ = false;
    bool hasPending_ = false;
    Ref<Scene> pending_;
    Size winSize_{kDesignWidth, kDesignHeight};
    double now_ = 0;
    uint64_t frames_ = 0;
    // Held shared so a step keeps a poller alive while it runs, without copying it.
    std::map<int, std::shared_ptr<const std::function<void()>>> pollers_;
    std::vector<int> pollScratch_;  // the ids a step polls, kept to spare an allocation per frame
    int nextPoller_ = 1;
};

// The current runtime's window size; the design size when no runtime exists.
Size currentWinSize();

}  // namespace vek
