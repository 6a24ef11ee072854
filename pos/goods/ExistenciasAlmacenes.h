#pragma once

#include <QWidget>

class QPushButton;

namespace morva::core {
class AppContext;
class CatalogueGrid;
}  // namespace morva::core

namespace morva::goods {

// Moves a product's stock in one warehouse to a new quantity through the
// stock routine and logs the move as a "Módulo de Ajustes" adjustment, in one
// transaction; an unchanged quantity writes nothing.
void adjustWarehouseStock(core::AppContext& ctx, qint64 producto, qint64 almacen, double antes, double ahora);

// "Existencia en Almacenes": the product's stock in each warehouse other than
// the main store; editable only when the caller allows it, rows are never added.
class TFrmExistenciasAlmacenes : public QWidget {
    Q_OBJECT
public:
    TFrmExistenciasAlmacenes(core::AppContext& ctx, qint64 producto, bool readOnly);

    core::CatalogueGrid* grid;
    QPushButton* BtnGuardar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace morva::goods
