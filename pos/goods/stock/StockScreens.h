#pragma once

namespace morva::core {
class ScreenCatalog;
}

namespace morva::goods {

// The quick grid, the physical inventory and the transfers.
void registerStockScreens(core::ScreenCatalog& screens);

}  // namespace morva::goods
