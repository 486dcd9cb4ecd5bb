#pragma once
// The host's music and sound effects: rt().get<MusicFactory>(). Nothing sounds here; every
// effect asked for is recorded, in order.

#include <string>
#include <vector>

namespace vek {

class MusicFactory {
public:
    void playEffect_Fight(const std::string& file) { fightEffects_.push_back(file); }
    const std::vector<std::string>& fightEffects() const { return fightEffects_; }
    void clear() { fightEffects_.clear(); }

private:
    std::vector<std::string> fightEffects_;
};

}  // namespace vek
