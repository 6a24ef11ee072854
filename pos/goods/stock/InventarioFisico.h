#pragma once

#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/goods/stock/ui_InventarioFisico.h"

class QComboBox;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Columns of the capture grid.
namespace count_col {
enum {
    kId = 1,
    kCBarras,
    kCProveedor,
    kProducto,
    kCantidad,
    kExistencia,
    kDiferencia,
    kCosto,
    kTotal,
    kCostoTexto,
    kMotivo,
    kCount
};
}

// "Inventario Físico": a physical count of the main store or of one
// warehouse, parked and reopened by name, applied as one document that can
// also set the stock on record to the count.
class TFrmInventarioFisico : public QWidget, public Ui::TFrmInventarioFisico, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmInventarioFisico(core::AppContext& ctx);

    void takePick(const core::Pick& pick) override;
    const StockCount& count() const { return count_; }
    double total = 0;
    QComboBox* CmbMotivo;

    // The file import, the family fill and applying, as their buttons run them.
    void importFrom(const QString& path);
    void agregarFaltantes();
    void aceptar();
    void guardarCaptura();
    void abrirCaptura();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void resolveCode();
    void agregar();
    void removerLinea();
    void limpiar();
    void SetupGrid();
    void CalcTot();
    void resetCapture();
    void gridClick(int row);
    void showNameBox(bool saving);
    void setPanelsEnabled(bool enabled);
    void clearBoxes();
    std::optional<int> chosenStore();
    // Runs `work` on a connection of its own behind a progress dialog; false
    // after a database failure, which is shown.
    bool inBackground(const QString& status, const std::function<void(db::Database&)>& work);

    core::AppContext& ctx_;
    StockCount count_;
    std::optional<CountedProduct> found_;
    QList<qint64> IndiceFamilias;
};

}  // namespace morva::goods
