#pragma once

#include <QDialog>

#include "pos/goods/labels/ui_EtiquetasRapidas.h"
#include "reporting/PrinterOutput.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Etiquetas Rápidas": one product's label, printed as many times as the
// product has stock (at least once), from the product master.
class TFrmEtiquetasRapidas : public QDialog, public Ui::TFrmEtiquetasRapidas {
    Q_OBJECT
public:
    TFrmEtiquetasRapidas(core::AppContext& ctx, QWidget* parent);

    // The product master's quick-labels button: the dialog for the product,
    // its copies the product's stock.
    static void showFor(core::AppContext& ctx, QWidget* parent, qint64 producto);
    // Copies for a stock: the stock as a whole number, at least 1.
    static int copiesFor(double existencia);

    void setProduct(qint64 producto, int cantidad);
    void imprimir();

    qint64 Producto = 0;
    int Cantidad = 1;
    // Where the labels go: the print dialog over the default printer.
    report::PrintOptions printing;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
