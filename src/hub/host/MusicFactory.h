#pragma once
// The host's music switches and the hub's sounds (hubhost::MusicFactory::getInstance()).
// Nothing sounds: the switches, the music's state and the effects played are kept, and the
// saved switches persist in the runtime until changed.

#include <string>
#include <vector>

namespace vek::hubhost {

class MusicFactory {
public:
    static MusicFactory& getInstance();

    bool isAllowBgMusic() const { return allowBgMusic_; }
    bool isAllowEffect() const { return allowEffect_; }
    void setIsAllowBgMusic(bool allow) { allowBgMusic_ = allow; }
    void setIsAllowEffect(bool allow) { allowEffect_ = allow; }
    void saveIsAllowBgMusic() { savedBgMusic_ = allowBgMusic_; }
    void saveIsAllowEffect() { savedEffect_ = allowEffect_; }
    bool savedBgMusic() const { return savedBgMusic_; }
    bool savedEffect() const { return savedEffect_; }

    enum class MusicState { Playing, Paused, Stopped };
    void pauseBgMusic() { if (state_ == MusicState::Playing) state_ = MusicState::Paused; }
    void resumeBgMusic() { state_ = MusicState::Playing; }
    void stopBgMusic() { state_ = MusicState::Stopped; }
    MusicState musicState() const { return state_; }

    void playEffect_Shengji() { effects_.push_back("shengji"); }
    const std::vector<std::string>& effects() const { return effects_; }

private:
    bool allowBgMusic_ = true;
    bool allowEffect_ = true;
    bool savedBgMusic_ = true;
    bool savedEffect_ = true;
    MusicState state_ = MusicState::Playing;
    std::vector<std::string> effects_;
};

}  // namespace vek::hubhost
