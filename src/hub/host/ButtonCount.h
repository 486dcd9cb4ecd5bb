#pragma once
// The host's count slider: a track with a thumb that sets a whole number from 0 to a total.
// Headless, a drag is setNowCount().

#include <string>

#include "host/engine/Node.h"
#include "host/engine/Sprite.h"

namespace vek::hubhost {

class ButtonCount : public Node {
public:
    static Ref<ButtonCount> create(const std::string& trackFrame, const std::string& thumbFrame, int count, int total);
    const char* kind() const override { return "ButtonCount"; }

    int getNowCount() const { return count_; }
    int getTotal() const { return total_; }
    // Moves the thumb; the count is kept within 0 and the total.
    void setNowCount(int count);

protected:
    void describeFields(std::string& out) const override;

private:
    Ref<Sprite> track_;
    Ref<Sprite> thumb_;
    int count_ = 0;
    int total_ = 0;
};

}  // namespace vek::hubhost
