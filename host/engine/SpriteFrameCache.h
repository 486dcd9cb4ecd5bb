#pragma once
// Known sprite frames and their sizes: rt().get<SpriteFrameCache>(). There are no images; a
// frame is a name. Sprites of unknown frames still show the name, with size 0.

#include <map>
#include <string>

#include "host/engine/Geometry.h"

namespace vek {

class SpriteFrameCache {
public:
    void addFrame(const std::string& name, Size size);
    bool hasFrame(const std::string& name) const;
    // The frame's size; 0 × 0 when unknown.
    Size frameSize(const std::string& name) const;
    // Reads a JSON table {"name.png": [width, height], ...}; false (nothing added) when the
    // file is missing or not such a table.
    bool addFramesFromFile(const std::string& path);
    void removeAll() { frames_.clear(); }

private:
    std::map<std::string, Size> frames_;
};

}  // namespace vek
