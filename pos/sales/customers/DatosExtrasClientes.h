#pragma once

#include "pos/core/CatalogueScreen.h"

class QPushButton;

namespace morva::sales {

// "Datos Extras de Clientes": free items (description and value) of one customer.
class TFrmDatosExtrasClientes : public core::CatalogueScreen {
    Q_OBJECT
public:
    TFrmDatosExtrasClientes(core::AppContext& ctx, qint64 cliente, const QString& nombre);

    const qint64 Cliente;
    QPushButton* saveButton;

protected:
    bool mayDelete() override;
};

}  // namespace morva::sales
