#pragma once

#include <QList>
#include <QWidget>

#include "pos/aftersales/quotes/QuoteFollowUp.h"
#include "ui_SeguimientoCot.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Seguimiento de Cotizaciones": the state of each quotation and the
// comments kept on it. A new child window each time.
class TFrmSeguimientoCot : public QWidget, public Ui::TFrmSeguimientoCot {
    Q_OBJECT
public:
    explicit TFrmSeguimientoCot(core::AppContext& ctx, QWidget* parent = nullptr);

    void CmbVendedoresClick();
    void Button1Click();  // "Todos"
    void CmbStatusClick();
    void BtnAgregarComClick();
    void BtnBorrarComClick();
    // The quotation of the list's current row, 0 when none.
    int currentQuote() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showQuotes(int vendedor);
    void QCotizacionesAfterScroll();
    // A comment edited in the grid (Enter or leaving the cell) is stored.
    void storeEditedComment(QTableWidgetItem* item);

    core::AppContext& ctx_;
    QuoteFollowUp followUp_;
    QList<FollowedQuote> quotes_;
    QList<QuoteComment> comments_;
};

}  // namespace morva::aftersales
