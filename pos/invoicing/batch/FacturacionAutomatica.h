#pragma once

#include <QDialog>

#include <vector>

#include "pos/core/Pick.h"
#include "pos/invoicing/batch/BatchInvoicing.h"
#include "ui_FacturacionAutomatica.h"

namespace morva::core {
class AppContext;
}

namespace morva::invoicing {

class TFrmFacturacion;

// "Facturación Automática": a list of customers, then one invoice per
// customer of its uninvoiced notes in the range, made by the invoice screen.
// Lives for the whole run; the list and the dates stay between showings.
class TFrmFacturacionAutomatica : public QDialog, public Ui::TFrmFacturacionAutomatica, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmFacturacionAutomatica(core::AppContext& ctx);

    // Shows it modally over the invoice screen that makes the invoices.
    void showFor(TFrmFacturacion* facturacion);
    void takePick(const core::Pick& pick) override;

    void BtnAgregarClick();
    void BitBtn2Click();  // "Agregar Todos"
    void BitBtn3Click();  // "Eliminar"
    void BitBtn5Click();  // "Facturar"
    std::vector<qint64> customers() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IniciaGrid();
    bool LimpiarGrid();
    void addRow(const BatchCustomer& customer);
    BatchNotes notes() const;
    void focusCustomerBox();

    core::AppContext& ctx_;
    TFrmFacturacion* facturacion_ = nullptr;
};

}  // namespace morva::invoicing
