#pragma once

#include "pos/core/CatalogueScreen.h"

class QLineEdit;

namespace morva::db {
class Database;
}

// The small catalogues edited in a grid: families, suppliers, warehouses,
// branches and adjustment reasons.
namespace morva::goods {

class TFrmFamilias : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmFamilias(core::AppContext& ctx);

protected:
    bool mayDelete() override;
};

class TFrmProveedores : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmProveedores(core::AppContext& ctx);

    QLineEdit* TxtNombre;
    QPushButton* BtnBuscar;

    // Suppliers whose name contains the box's text; all when it is empty.
    void buscar();

protected:
    bool mayDelete() override;
};

class TFrmAlmacenes : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmAlmacenes(core::AppContext& ctx);

    QPushButton* BtnGuardar;

protected:
    bool mayDelete() override;
};

class TFrmSucursales : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmSucursales(core::AppContext& ctx);

protected:
    bool mayDelete() override;
};

class TFrmMotivosMermas : public core::CatalogueScreen {
    Q_OBJECT
public:
    explicit TFrmMotivosMermas(core::AppContext& ctx);

protected:
    bool mayDelete() override;
};

}  // namespace morva::goods
