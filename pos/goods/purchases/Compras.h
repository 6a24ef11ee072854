#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/purchases/PurchaseCapture.h"
#include "pos/goods/purchases/PurchaseDrafts.h"
#include "pos/goods/purchases/PurchaseSave.h"
#include "pos/goods/purchases/ui_Compras.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Compras": captures the goods bought from a supplier and saves the
// purchase. The capture and its arithmetic live in PurchaseCapture, the save
// in PurchaseSave; the form shows them.
class TFrmCompras : public QWidget, public Ui::TFrmCompras, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmCompras(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmCompras() override;

    // Empties the capture and the grid.
    void SetupGrid();
    void CalcTot();

    PurchaseCapture& capture() { return capture_; }
    // The capture as a draft, and a draft put back in its place.
    PurchaseDraft draft();
    void loadDraft(const PurchaseDraft& draft);
    // Replaces the capture with these grid lines (a purchase order's) and
    // recomputes it.
    void loadLines(const QList<QStringList>& lines);
    // Adds the lines of a purchase text file.
    void importFrom(const QString& path);
    // Where the save asks for batches (the batches dialog by default).
    void setBatchProvider(BatchProvider* batches) { batches_ = batches; }

    void takePick(const core::Pick& pick) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wire();
    void loadSuppliers();
    void loadCategories();
    void loadWarehouses();
    void applyPermissions();
    void buscar();
    void resolveCode(bool byEnter);
    void readScale();
    void agregar();
    void borrarLinea();
    void cancelarCompra();
    void aceptar();
    void importar();
    void openDrafts(bool saving);
    void modificarComprobante();
    void duplicateCheck();
    void boxesChanged();
    void cellEdited(int row, int column);
    void setCurrencyDecimals();
    void clearLabels();
    void readBoxes();
    void showBoxes();
    void setupColumns();
    void showLines();
    PurchaseChoices choices() const;

    core::AppContext& ctx_;
    PurchaseCapture capture_;
    std::optional<PurchaseProduct> found_;
    QList<int> IndiceProveedores;
    std::unique_ptr<BatchProvider> dialogBatches_;
    BatchProvider* batches_ = nullptr;
    bool filling_ = false;
    bool resolvingByEnter_ = false;
};

}  // namespace morva::goods
