#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "pos/devices/PrintRule.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}
namespace morva::db {
class Database;
}

namespace morva::aftersales {

// Which layaways the list shows: one filter box at a time.
struct LayawayFilter {
    enum class By { None, Number, Customer, Salesperson };
    By by = By::None;
    QString text;
    bool todos = false;  // "Mostrar Pagados": the paid-off ones too
};

// One row of the layaway list.
struct LayawayRow {
    int Id = 0;
    QString nomCliente;
    double Abonado = 0;
    double Cambio = 0;  // "Restante": negative while owed
    double Total = 0;
    QDateTime Fecha;
    int Factura = 0;  // the pay-off's sale note, 0 while open
    QString NomVendedor;
    int Cliente = 0;
};

// A line of a layaway.
struct LayawayLine {
    qint64 Id = 0;
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    double Precio = 0;
};

struct LayawayCustomer {
    int Id = 0;
    QString Nombre;
    QString Monedero;  // the e-wallet card code, empty when none
};

// How a deposit or pay-off is paid: the radio buttons and the wallet read.
struct LayawayTender {
    enum class Kind { Efectivo, Tarjeta, Monedero };
    Kind kind = Kind::Efectivo;
    QString wallet;  // the card code loaded, for Monedero
};

// One row of the layaway payment history.
struct LayawayPaymentRow {
    qint64 Id = 0;
    int Apartado = 0;
    double Total = 0;
    QString NomCliente;
    QDateTime Fecha;
    int Nota = 0;
    bool Cancelado = false;
};

// The layaway follow-up without its windows: lists, deposits, pay-offs,
// cancellations, product removal, tickets and the payment history. Each
// operation is one transaction; a refusal shows its message and stores
// nothing.
class LayawayService {
public:
    LayawayService(core::AppContext& ctx, devices::Printer printer) : ctx_(ctx), printer_(std::move(printer)) {}

    QList<LayawayRow> list(const LayawayFilter& filter) const;
    QList<LayawayLine> lines(int apartado) const;
    std::optional<LayawayCustomer> customer(int cliente) const;
    // The balance of a wallet card, none when the card has no row.
    std::optional<double> walletBalance(const QString& code) const;

    // "Abonar": `amount` as typed. True when stored (and printed).
    bool Abonar(int apartado, const QString& amount, const LayawayTender& tender);
    // "Pagar Totalmente" after its question; the sale note made.
    std::optional<int> payOff(int apartado, const LayawayTender& tender);
    // "Cancelar Apartado" after its question.
    bool cancel(int apartado);
    // "Eliminar Producto": line `linea` after its question.
    bool removeProduct(int apartado, qint64 linea);
    // "Reimprimir Apartado".
    void reprint(int apartado);

    // The payment history, newest first: by layaway number, by customer
    // name, or all.
    QList<LayawayPaymentRow> payments(const QString& apartado, const QString& cliente) const;
    // "Cancelar Pago" after its question.
    bool cancelPayment(qint64 pago);
    // "Reimprimir" of the history.
    void reprintPayment(qint64 pago);

    // The datasets of the layaway ticket and of a payment's receipt.
    report::ReportData ticketData(int apartado) const;
    // `payOff`: the receipt of a pay-off's final payment (its `cheque` is a
    // marker rather than the card amount).
    report::ReportData receiptData(qint64 pago, bool payOff) const;

private:
    enum class Naming { IdAndName, NameInPreview, NameOnly };
    void print(report::ReportData data, int cliente, Naming naming);
    void printReceipt(qint64 pago, int cliente, bool payOff, Naming naming);
    void showError(const std::exception& e);
    // Runs `work` in one transaction; a refusal or a store error is shown
    // and nothing is kept. False when it did not commit.
    bool committed(const std::function<void()>& work);

    core::AppContext& ctx_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
