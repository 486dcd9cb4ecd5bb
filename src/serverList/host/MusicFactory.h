#pragma once
// Stand-in for the host's music switches as the login scene uses them
// (rt().get<loginhost::MusicFactory>()): the stored switches are read from the key-value store
// and the music asked for is recorded. Nothing sounds.

#include <vector>

namespace vek::loginhost {

class MusicFactory {
public:
    static constexpr const char* kBgMusicKey = "ALLOW_BG_MUSIC";
    static constexpr const char* kEffectKey = "ALLOW_EFFECT";

    // Loads the stored switch (on when never stored) and gives it.
    bool getSaveIsAllowBgMusic();
    bool getSaveIsAllowEffect();
    bool isAllowBgMusic() const { return allowBgMusic_; }
    bool isAllowEffect() const { return allowEffect_; }

    void playBgMusic(int id) { played_.push_back(id); }
    const std::vector<int>& playedBgMusic() const { return played_; }

private:
    bool allowBgMusic_ = true;
    bool allowEffect_ = true;
    std::vector<int> played_;
};

}  // namespace vek::loginhost
