#pragma once

#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/production/BillOfMaterials.h"
#include "pos/goods/production/ui_AsignacionMateriales.h"

namespace morva::core {
class AppContext;
class CatalogueGrid;
}  // namespace morva::core

namespace morva::goods {

// "Asignación de Materiales": the materials one unit of a product takes,
// frozen for good by "Sellar Producto".
class TFrmAsignacionMateriales : public QWidget, public Ui::TFrmAsignacionMateriales, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmAsignacionMateriales(core::AppContext& ctx);

    // The product search's pick (caller code 9): loads the product and its lines.
    void takePick(const core::Pick& pick) override;
    void loadProduct(qint64 id);
    // The material search's pick (caller code 2): a line with quantity 0.
    void agregarMaterial(qint64 material);

    core::CatalogueGrid* grid;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void seleccionarProducto();
    void agregar();
    void borrar();
    void sellar();
    void enableEditing(bool open);

    core::AppContext& ctx_;
    BillOfMaterials bom_;
    std::optional<qint64> producto_;
};

}  // namespace morva::goods
