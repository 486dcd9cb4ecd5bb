#pragma once
// Stand-in for the host's city scene entry: firstToScene() builds the city in place of the
// login scene (here an empty scene named "city") and counts the entries.

namespace vek::loginhost {

class CityScene {
public:
    static void firstToScene();
    int entries() const { return entries_; }

private:
    int entries_ = 0;
};

}  // namespace vek::loginhost
