#pragma once

#include "pos/core/CatalogueScreen.h"

namespace morva::goods {

// "Categorías Materiales": the material categories in one editable grid.
class TFrmCategMateriales : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmCategMateriales(core::AppContext& ctx);

protected:
    bool mayDelete() override;
};

}  // namespace morva::goods
