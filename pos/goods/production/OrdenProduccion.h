#pragma once

#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/production/ProductionOrders.h"
#include "pos/goods/production/ui_OrdenProduccion.h"

namespace morva::core {
class AppContext;
class CatalogueGrid;
}  // namespace morva::core

namespace morva::goods {

// "Ordenes de Producción": captures an order with its finished products,
// prints it with the materials it needs and releases the goods into stock once.
class TFrmOrdenProduccion : public QWidget, public Ui::TFrmOrdenProduccion, public core::PickCaller {
    Q_OBJECT
public:
    static inline const QString kTemplate = QStringLiteral("OrdenDeProduccion");

    explicit TFrmOrdenProduccion(core::AppContext& ctx);

    // The product search's picks (caller code 11): one line each, stored at once.
    void takePick(const core::Pick& pick) override;
    // "Abrir" of the search dialog: the order shown and in edit.
    void abrir(qint64 id);
    std::optional<qint64> order() const { return order_; }

    bool Nuevo = false;
    core::CatalogueGrid* grid;

protected:
    // A new order closed unsaved gives its lines back.
    void closeEvent(QCloseEvent* event) override;

private:
    void nueva();
    void buscar();
    void guardar();
    void cancelarEdicion();
    void agregar();
    void remover();
    void imprimir();
    void liberar();
    void setEditing(bool editing);
    void showHeader(const ProductionOrder& order);
    ProductionOrder fromScreen() const;
    void showLines();

    core::AppContext& ctx_;
    ProductionOrders orders_;
    std::optional<qint64> order_;  // the order shown
    bool liberado_ = false;
};

}  // namespace morva::goods
