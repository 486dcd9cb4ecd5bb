/*
 * Declares a node that stores how far along a sprite's progress display is and how it is drawn.
 * The setters for type, midpoint, change rate and direction just store their value, while
 * setSprite also resizes the node and setPercentage limits its input.
 */
#pragma once
// A bar or radial progress indicator over a sprite; percentage 0..100 (clamped). Sized by
// its sprite. Anchor (0.5, 0.5).

#include "host/engine/Sprite.h"

namespace vek {

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node {
public:
    ProgressTimer();
    static Ref<ProgressTimer> create(const Ref<Sprite>& sprite);
    const char* kind() const override { return "ProgressTimer"; }

    const Ref<Sprite>& getSprite() const { return sprite_; }
    void setSprite(const Ref<Sprite>& sprite);
    ProgressType getType() const { return type_; }
    void setType(ProgressType type) { type_ = type; }
    double getPercentage() const { return percentage_; }
    void setPercentage(double percentage);
    Point getMidpoint() const { return midpoint_; }
    void setMidpoint(Point midpoint) { midpoint_ = midpoint; }
    Point getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Point rate) { barChangeRate_ = rate; }
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

protected:
    void describeFields(std::string& out) const override;

private:
    // May be null, as setSprite accepts null; describeFields checks before reading the frame name.
    Ref<Sprite> sprite_;
    ProgressType type_ = ProgressType::Radial;
    // Written by setPercentage alone, which maps NaN to 0 and limits the rest.
    double percentage_ = 0;
    Point midpoint_{0.5, 0.5};
    Point barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace vek
