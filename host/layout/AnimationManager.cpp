/*
 * Plays keyframe timelines by turning each property of a track into one Sequence of engine
 * actions, run on the track's node under a shared tag. Starting a timeline first stops the tagged
 * actions on the root and the track nodes, then starts the new ones together with a delay on the
 * root that ends in completed(). That method reports the end and may chain to the next timeline.
 * Nodes are held weakly, so a track whose node is gone is skipped.
 */
#include "host/layout/AnimationManager.h"

#include <algorithm>

#include "host/base/Log.h"
#include "host/engine/Actions.h"
#include "host/engine/Node.h"

namespace vek {

namespace {

struct Key {
    double time;
    ValueRef value;
};

// Entries that are not a pair with a numeric time are dropped, and negative times become 0. The
// sort is stable, so of two keys at the same time the one later in the file is applied last and
// wins.
std::vector<Key> keysOf(ValueRef track) {
    std::vector<Key> keys;
    for (size_t i = 0; i < track.size(); ++i) {
        const ValueRef k = track[i];
        if (k.isArray() && k.size() == 2 && k[0].isNumber()) keys.push_back({std::max(0.0, k[0].asDouble()), k[1]});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

Point pointOf(ValueRef v) { return {v[0].asDouble(), v[1].asDouble()}; }

void scaleOf(ValueRef v, double& x, double& y) {
    if (v.isArray()) {
        x = v[0].asDouble(1);
        y = v[1].asDouble(1);
    } else {
        x = y = v.asDouble(1);
    }
}

// The action that moves one property of a node to `value` over `duration` seconds.
Ref<Action> stepTo(const std::string& property, ValueRef value, double duration) {
    if (property == "position") return MoveTo::create(duration, pointOf(value));
    if (property == "scale") {
        double x, y;
        scaleOf(value, x, y);
        return ScaleTo::create(duration, x, y);
    }
    if (property == "opacity") return FadeTo::create(duration, value.asInt(255));
    if (property == "color") return TintTo::create(duration, value[0].asInt(255), value[1].asInt(255), value[2].asInt(255));
    return nullptr;
}

// A sequence that plays one property track from the timeline's start.
Ref<Action> trackAction(const std::string& property, ValueRef track) {
    const std::vector<Key> keys = keysOf(track);
    if (keys.empty()) return nullptr;
    std::vector<Ref<Action>> steps;
    double at = 0;
    double angle = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        // Cannot be negative, as the keys are sorted and start at 0 or later.
        const double span = k.time - at;
        if (property == "visible") {
            if (span > 0) steps.push_back(DelayTime::create(span));
            steps.push_back(k.value.asBool(true) ? Ref<Action>(Show::create()) : Ref<Action>(Hide::create()));
        } else if (property == "rotation") {
            const double to = k.value.asDouble();
            // The first key sets the angle outright; later keys turn by the difference. Keys of 0
            // and 270 thus turn the node by the full 270 degrees, where RotateTo would take the
            // shorter way of 90 back.
            if (i == 0) {
                if (span > 0) steps.push_back(DelayTime::create(span));
                steps.push_back(RotateTo::create(0, to));
            } else {
                steps.push_back(RotateBy::create(span, to - angle));
            }
            angle = to;
        } else {
            if (i == 0 && span > 0) steps.push_back(DelayTime::create(span));
            // The first key is a jump after its delay, the others are moves. Keys at 0.5 and 2
            // wait 0.5 s, set the first value, then take 1.5 s to reach the second.
            Ref<Action> step = stepTo(property, k.value, i == 0 ? 0 : span);
            if (!step) return nullptr;
            steps.push_back(step);
        }
        at = k.time;
    }
    return Sequence::create(std::move(steps));
}

// A node can carry several actions with this tag, one per animated property, so the loop goes on
// until none is found.
void stopTimelineActions(Node& node) {
    while (node.getActionByTag(kTimelineActionTag)) node.stopActionByTag(kTimelineActionTag);
}

}  // namespace

Ref<AnimationManager> AnimationManager::forNode(const Node& node) {
    return std::dynamic_pointer_cast<AnimationManager>(node.getTimelines());
}

const AnimationManager::Timeline* AnimationManager::find(const std::string& name) const {
    for (const Timeline& t : timelines_) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

bool AnimationManager::hasSequence(const std::string& name) const { return find(name) != nullptr; }

double AnimationManager::getSequenceDuration(const std::string& name) const {
    const Timeline* t = find(name);
    return t ? t->duration : 0;
}

std::vector<std::string> AnimationManager::sequenceNames() const {
    std::vector<std::string> names;
    for (const Timeline& t : timelines_) names.push_back(t.name);
    return names;
}

void AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    const Timeline* timeline = find(name);
    if (!timeline) {
        logWarn("no timeline named \"" + name + "\"");
        return;
    }
    const Ref<Node> root = root_.lock();
    if (!root) return;
    // Must come before the new actions and running_ are set, since stop() removes by tag and
    // clears running_.
    stop();
    played_.push_back(name);
    running_ = name;
    const double duration = timeline->duration;
    for (const Track& track : tracks_) {
        if (track.timeline != name) continue;
        const Ref<Node> node = track.node.lock();
        if (!node) continue;
        track.properties.forEachMember([&](const std::string& property, ValueRef keys) {
            if (Ref<Action> action = trackAction(property, keys)) {
                action->setTag(kTimelineActionTag);
                // Keyframes at the timeline's start take effect as it starts.
                if (node->runAction(action)) action->progressTo(0);
            }
        });
    }
    // Held weakly so that the pending action does not keep the manager alive.
    const WeakRef<AnimationManager> self = weakOf(this);
    Ref<Action> done = Sequence::create({DelayTime::create(duration), CallFunc::create([self, name] {
                                             if (Ref<AnimationManager> manager = self.lock()) manager->completed(name);
                                         })});
    done->setTag(kTimelineActionTag);
    root->runAction(done);
}

void AnimationManager::completed(const std::string& name) {
    if (running_ != name) return;
    running_.clear();
    lastCompleted_ = name;
    // Called through a copy, so the handler may replace the callback while it runs.
    const Callback callback = completed_;
    callback(name);
    const Timeline* timeline = find(name);
    // running_ was cleared before the callback, so a name in it now means the handler started a
    // timeline itself; that one then takes precedence over "next".
    if (timeline && !timeline->next.empty() && running_.empty()) runAnimationsForSequenceNamed(timeline->next);
}

void AnimationManager::stop() {
    if (const Ref<Node> root = root_.lock()) stopTimelineActions(*root);
    for (const Track& track : tracks_) {
        if (const Ref<Node> node = track.node.lock()) stopTimelineActions(*node);
    }
    running_.clear();
}

}  // namespace vek
