#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "pos/aftersales/deliveries/DeliveryHistory.h"
#include "ui_HistorialEntregas.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

class TFrmEntregaMercancia;

// "Historial de Entregas": the deliveries of a note or of a period, newest
// first, with their rows and the receipt's reprint. Lives for the whole run
// and lists the last 30 days when made; the list changes only through
// "Filtrar" and "Mostrar:". The delivery window that shows it sets `Padre`,
// whose receipt it reprints.
class TFrmHistorialEntregas : public QDialog, public Ui::TFrmHistorialEntregas {
    Q_OBJECT
public:
    explicit TFrmHistorialEntregas(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmHistorialEntregas() override;

    QPointer<TFrmEntregaMercancia> Padre;
    const QList<DeliveryRow>& shownRows() const { return rows_; }

    void BtnFiltrarClick();
    void BtnReimprimirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listPeriod(int days);
    void fill(QList<DeliveryRow> rows);
    void showLines();

    core::AppContext& ctx_;
    DeliveryHistory history_;
    QList<DeliveryRow> rows_;
};

}  // namespace morva::aftersales
