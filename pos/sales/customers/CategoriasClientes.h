#pragma once

#include "pos/core/CatalogueScreen.h"

namespace morva::sales {

// "Categorías Clientes": the customer categories, one name a row.
class TFrmCategoriasClientes : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmCategoriasClientes(core::AppContext& ctx);

protected:
    // Customers keep the number of a category deleted.
    bool mayDelete() override;
};

}  // namespace morva::sales
