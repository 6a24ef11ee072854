#pragma once

namespace morva::core {
class AppContext;
}

namespace morva::sales {

class TFrmVentas;

// The sales window the cashier is working in, if any.
TFrmVentas* openSalesScreen(core::AppContext& ctx);

}  // namespace morva::sales
