#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "pos/aftersales/credit/CreditService.h"
#include "pos/core/Pick.h"
#include "ui_Credito.h"

class QFrame;

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Control de Crédito": a customer's credit notes by list, payments by amount
// or by note, the prompt-payment discount, the statement, the payments file,
// and the dialogs around them. A new window each time.
class TFrmCredito : public QWidget, public Ui::TFrmCredito, public core::PickCaller {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    explicit TFrmCredito(core::AppContext& ctx, devices::TicketSink* sink = nullptr, QWidget* parent = nullptr);
    ~TFrmCredito() override;

    // List `Tipo` (1 open, 2 overdue, 3 current, 4 paid) of the customer
    // loaded, or of all with "Mostrar Todos".
    void AbrirCredito(int Tipo);
    // The prompt-payment discount `Id` on the focused row's note.
    void Descuento(int Id);
    // A customer picked in the search, or a discount chosen.
    void takePick(const core::Pick& pick) override;

    // The customer loaded (QClientes), 0 when none.
    int Cliente() const { return cliente_; }
    int TipoMuestreo() const { return tipoMuestreo_; }
    const QList<CreditRow>& shownRows() const { return rows_; }
    // The payment note of a receipt, as the reprint prints it.
    void printReceipt(qint64 receipt, double amount, int documento);

    void BitBtn3Click();  // "Buscar"
    void txtnoclienteEnter();
    void ChkTodosClick();
    void BtnPagarClick();
    void pagarnotaClick();
    void BitBtn5Click();   // "Estado de Cuenta"
    void BitBtn9Click();   // "Modificar Reporte"
    void BitBtn7Click();   // "Historial de Pagos"
    void BitBtn11Click();  // "Seguimiento a Nota"
    void BitBtn6Click();   // "Cancelación/Reimpresión"
    void BitBtn8Click();   // "Descuento Pronto Pago"
    void BitBtn18Click();  // "Cargar Archivo de Texto"
    // The loader on a chosen file.
    void loadFile(const QString& path);

    QFrame* Shape1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool allowed(int module) const;
    void applyModules();
    void loadCustomer(int id);
    void clearCustomer();
    void fillGrid();
    void showSelectionTotal();
    void moveBar(QWidget* button);
    std::optional<CreditRow> focusedRow() const;
    PaymentInput paymentInput() const;
    void afterPayment(const std::optional<Payment>& paid, const PaymentInput& input);

    core::AppContext& ctx_;
    devices::TicketSink* givenSink_;  // the windows opened from here print through it too
    std::unique_ptr<devices::TicketSink> systemSink_;
    CreditService service_;
    QList<CreditRow> rows_;
    QList<int> cuentas_;  // CmbCuentas' account Ids
    int cliente_ = 0;
    int tipoMuestreo_ = 1;
    bool DesdeArchivoDeTexto = false;
};

}  // namespace morva::aftersales
