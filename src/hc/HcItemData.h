#pragma once
// One recipe of the synthesis window: the product, its fee and its materials with their bag
// counts, and how many times the bag can make it. A row and the panel opened from it share one
// record, so a refresh through either shows in both.

#include <memory>
#include <string>
#include <vector>

#include "hc/HcRules.h"

namespace vek {

class HcItemData {
public:
    struct Material {
        int id = 0;
        int num = 0;
        int own = 0;
        int imgId = 0;
        int t = 0;
    };

    static std::shared_ptr<HcItemData> create() { return std::make_shared<HcItemData>(); }

    // Reads the recipe and the goods records; the bag counts and the makeable count stay 0
    // until update.
    void init(const hcrules::Recipe& recipe);
    // Reads each material's bag count and computes the makeable count.
    void update();

    int getId() const { return id; }
    int getMaterialSize() const { return static_cast<int>(materials.size()); }
    // Counted from 1; null outside the list.
    const Material* getMaterial(int n) const;
    int getMaxNum() const { return maxHcNum; }

    int id = 0;
    int yinbi = 0;
    std::string name;
    int imgId = 0;
    std::vector<Material> materials;
    int maxHcNum = 0;
};

using HcRecord = std::shared_ptr<HcItemData>;

}  // namespace vek
