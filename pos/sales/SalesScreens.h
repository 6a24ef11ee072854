#pragma once

namespace morva::core {
class ScreenCatalog;
}

namespace morva::sales {

// Registers the screens of the sales part: the sales screen ("TFrmVentas")
// and the cash withdrawal dialog ("TFrmRetiros").
void registerSalesScreens(core::ScreenCatalog& screens);

}  // namespace morva::sales
