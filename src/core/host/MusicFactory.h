#pragma once
// The host's music and sound effects: MusicFactory::getInstance(). Nothing sounds. The two
// switches are kept here and stored in the key-value store (the caller flushes); the music's
// state, the music asked for and every effect played, in order, are recorded.

#include <string>
#include <vector>

namespace vek {

class MusicFactory {
public:
    static constexpr const char* kBgMusicKey = "ALLOW_BG_MUSIC";
    static constexpr const char* kEffectKey = "ALLOW_EFFECT";

    static MusicFactory& getInstance();

    // --- Switches
    bool isAllowBgMusic() const { return allowBgMusic_; }
    bool isAllowEffect() const { return allowEffect_; }
    void setIsAllowBgMusic(bool allow) { allowBgMusic_ = allow; }
    void setIsAllowEffect(bool allow) { allowEffect_ = allow; }
    // Loads the stored switch (on when never stored) and gives it.
    bool getSaveIsAllowBgMusic();
    bool getSaveIsAllowEffect();
    // Stores the switch as it is now.
    void saveIsAllowBgMusic();
    void saveIsAllowEffect();
    // The stored switches, on when never stored.
    bool savedBgMusic() const;
    bool savedEffect() const;

    // --- Music
    enum class MusicState { Playing, Paused, Stopped };
    void playBgMusic(int id);
    const std::vector<int>& playedBgMusic() const { return played_; }
    void pauseBgMusic() { if (state_ == MusicState::Playing) state_ = MusicState::Paused; }
    void resumeBgMusic() { state_ = MusicState::Playing; }
    void stopBgMusic() { state_ = MusicState::Stopped; }
    MusicState musicState() const { return state_; }

    // --- Effects
    // A fight sound, by file.
    void playEffect_Fight(const std::string& file) { effects_.push_back(file); }
    // The level-rise sound, recorded as "shengji".
    void playEffect_Shengji() { effects_.push_back("shengji"); }
    // The victory and defeat sounds of a fight result, recorded as "win" and "fail".
    void playEffect_Win(int) { effects_.push_back("win"); }
    void playEffect_Fail(int) { effects_.push_back("fail"); }
    const std::vector<std::string>& effects() const { return effects_; }
    void clearEffects() { effects_.clear(); }

private:
    bool allowBgMusic_ = true;
    bool allowEffect_ = true;
    MusicState state_ = MusicState::Playing;
    std::vector<int> played_;
    std::vector<std::string> effects_;
};

}  // namespace vek
