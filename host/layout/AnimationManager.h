#pragma once
// The named timelines of one layout. Running a timeline starts the keyframe tracks of the
// layout's nodes (as actions on those nodes) and, after the timeline's duration, marks it
// completed: the completed callback gets the timeline name at position 1, then the timeline
// named by its "next" (if any) starts. The timing is that of actions on the layout root: a
// timeline of d seconds completes on the step whose clock reaches its start + d (a timeline
// of 0 s on the next step), and it waits while the root is not running.
// Running a timeline stops the one that runs. Every run is recorded for tests.

#include <string>
#include <vector>

#include "host/base/Callback.h"
#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class Node;

// Tag of the actions that play timelines.
constexpr int kTimelineActionTag = 0x7e11;

class AnimationManager : public Object {
public:
    struct Timeline {
        std::string name;
        double duration = 0;
        std::string next;
    };
    struct Track {
        WeakRef<Node> node;
        std::string timeline;
        Value properties;  // {"position": [[t, [x, y]], ...], "opacity": ..., ...}
    };

    // The manager kept by a layout root; null for any other node.
    static Ref<AnimationManager> forNode(const Node& node);

    void runAnimationsForSequenceNamed(const std::string& name);
    // Same, by the name the game uses.
    void runAnimations(const std::string& name) { runAnimationsForSequenceNamed(name); }
    bool hasSequence(const std::string& name) const;
    // Seconds; 0 for an unknown name.
    double getSequenceDuration(const std::string& name) const;
    std::vector<std::string> sequenceNames() const;
    const std::string& getAutoPlaySequenceName() const { return autoPlay_; }
    // The timeline running now; empty when none.
    const std::string& getRunningSequenceName() const { return running_; }
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }
    // Every timeline started, in order.
    const std::vector<std::string>& played() const { return played_; }
    void setCompletedAnimationCallback(Callback callback) { completed_ = std::move(callback); }
    // Stops the running timeline where it is (no completion).
    void stop();

    Ref<Node> getRootNode() const { return root_.lock(); }

    // Set up by the layout reader.
    void setRootNode(const Ref<Node>& root) { root_ = root; }
    void addTimeline(Timeline timeline) { timelines_.push_back(std::move(timeline)); }
    void addTrack(Track track) { tracks_.push_back(std::move(track)); }
    void setAutoPlaySequenceName(const std::string& name) { autoPlay_ = name; }

private:
    const Timeline* find(const std::string& name) const;
    void completed(const std::string& name);

    WeakRef<Node> root_;
    std::vector<Timeline> timelines_;
    std::vector<Track> tracks_;
    std::string autoPlay_;
    std::string running_;
    std::string lastCompleted_;
    std::vector<std::string> played_;
    Callback completed_;
};

}  // namespace vek
