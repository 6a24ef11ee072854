/*
 * Declares the screen that gathers product lines for a move between two stores, taking a search's
 * choice through takePick and keeping the lines in lines_ for the transfer.
 */
#pragma once

#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/stock/WarehouseTransfer.h"
#include "pos/goods/stock/ui_TraspasoAlmacenes.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Traspaso entre Almacenes": lines of products moved from one store to
// another, performed as one transfer with its voucher.
class TFrmTraspasoAlmacenes : public QWidget, public Ui::TFrmTraspasoAlmacenes, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmTraspasoAlmacenes(core::AppContext& ctx);

    void takePick(const core::Pick& pick) override;
    // A reference to the live list, not a copy: it follows later changes and must not outlive the
    // widget.
    const QList<TransferLine>& lines() const { return lines_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Buscaproducto4();
    void agregar();
    void removerLinea();
    void limpiar();
    void realizarTraspaso();
    void SetupGrid();
    std::optional<Store> storeOf(const QCheckBox* principal, const QComboBox* list) const;

    // Held by reference, so the context must outlive the screen.
    core::AppContext& ctx_;
    QList<TransferLine> lines_;
    std::optional<TransferLine> current_;
    QString lastTried_;
};

}  // namespace morva::goods
