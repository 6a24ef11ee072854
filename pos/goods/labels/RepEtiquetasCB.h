#pragma once

#include <QList>
#include <QWidget>

#include "pos/core/Pick.h"
#include "pos/devices/TextLabelPrinter.h"
#include "pos/goods/labels/LabelList.h"
#include "pos/goods/labels/ui_RepEtiquetasCB.h"
#include "pos/goods/purchases/history/PurchaseLabelTarget.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Etiquetas de Códigos de Barras": builds the list of labels (by code,
// family, supplier or purchase) and prints it on label sheets, as shelf
// headers or on a label printer.
class TFrmRepEtiquetasCB : public QWidget,
                           public Ui::TFrmRepEtiquetasCB,
                           public core::PickCaller,
                           public PurchaseLabelTarget {
    Q_OBJECT
public:
    explicit TFrmRepEtiquetasCB(core::AppContext& ctx);

    // The product search's pick (caller code 4, option 1): its Id in the code box.
    void takePick(const core::Pick& pick) override;
    // Resolves the code box; false when it names no product.
    bool BuscaProducto();
    // A purchase line handed over by the purchase history's "&Cargar".
    void addLabel(const LabelRow& row) override;
    // The template the chosen kind and sheet print with.
    QString templateName() const;

    QList<qint64> IndiceFamilias, IndiceProveedores;
    devices::TextLabelPrinter textPrinter;  // "Impresora Solo Texto"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buscar();
    void agregar();
    void porFamilia();
    void porProveedor();
    void importarDeCompras();
    void eliminar();
    void limpiar();
    void tipoCambiado();
    void verReporte();
    void modificarReporte();
    void reload();
    void cantidadEditada(QTableWidgetItem* item);

    core::AppContext& ctx_;
    LabelList list_;
    QList<LabelListRow> rows_;
    std::optional<LabelProduct> current_;
    QString resolvedCode_;  // the code current_ was resolved from
    bool filling_ = false;
    qint64 loadedLabels_ = 0;  // labels loaded from purchases, shown as "Total: "
};

}  // namespace morva::goods
