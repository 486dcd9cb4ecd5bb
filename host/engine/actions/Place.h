#pragma once
// Puts the node at a point at once.

#include "host/engine/Geometry.h"
#include "host/engine/actions/Action.h"

namespace vek {

class Place : public InstantAction {
public:
    static Ref<Place> create(Point position) { return std::make_shared<Place>(position); }
    explicit Place(Point position) : position_(position) {}

protected:
    void execute(Node& target) override;

private:
    Point position_;
};

}  // namespace vek
