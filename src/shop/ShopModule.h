#pragma once
// The shop's module: the opener "ShopWindow" (z-order, tag, tab "tools" or "medicine", defeat
// flag, traced goods id; the last two optional).

namespace vek {

void registerShopOpeners();
void registerShopModule();

}  // namespace vek
