#pragma once
// The host's city scene as the hub reaches it (hubhost::CityScene::getCityScene()): the hero's
// figure and level shown in the city. Headless, it keeps what it was told.

namespace vek::hubhost {

class CityScene {
public:
    static CityScene& getCityScene();

    // The level shown over the hero's figure.
    void setPlayerLev(int level) { shownLevel_ = level; }
    int shownLevel() const { return shownLevel_; }
    // Redraws the figure and its level after a rise.
    void updatePlayer() { ++playerUpdates_; }
    void updatePlayerLev() { ++levelUpdates_; }
    int playerUpdates() const { return playerUpdates_; }
    int levelUpdates() const { return levelUpdates_; }

private:
    int shownLevel_ = 0;
    int playerUpdates_ = 0;
    int levelUpdates_ = 0;
};

}  // namespace vek::hubhost
