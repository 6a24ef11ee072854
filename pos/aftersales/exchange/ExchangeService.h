#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "pos/aftersales/exchange/ExchangeCart.h"
#include "pos/devices/PrintRule.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// What one exchange stored.
struct StoredExchange {
    qint64 cambio = 0;           // tbl_app_saldoscambios.Id
    qint64 nota = 0;             // the sale note of the difference
    std::optional<qint64> vale;  // the voucher's number, when one is due
};

struct ExchangeHeader {
    qint64 Id = 0;
    QDateTime Fecha;
    double Total = 0;
};

struct ExchangeLine {
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    double Precio = 0;
};

// The merchandise exchange without its window: product lookup, the exchange
// (its document, stock, the sale note of the difference and the voucher
// number) in one transaction, the ticket and voucher after it, and the
// exchange history.
class ExchangeService {
public:
    ExchangeService(core::AppContext& ctx, devices::Printer printer);

    // By Id when `typed` is a whole number, else by a barcode like it.
    std::optional<ExchangeProduct> BuscaProducto(const QString& typed) const;

    // "&Aceptar" after its question: stores, prints the ticket and, when the
    // store owes the customer and ConfValeCambio is "1", the voucher.
    std::optional<StoredExchange> exchange(const ExchangeCart& cart);

    report::ReportData ticket(qint64 cambio) const;
    // The exchange ticket by the cash-sale print settings.
    void printTicket(qint64 cambio);
    // The template "Modificar Reporte" opens; empty when the kind has none.
    QString ticketTemplate() const;

    QList<ExchangeHeader> history() const;
    QList<ExchangeLine> historyLines(qint64 cambio) const;

    const devices::Printer& printer() const { return printer_; }

private:
    StoredExchange store(const ExchangeCart& cart);
    void printVoucher(qint64 cambio, qint64 vale);

    core::AppContext& ctx_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
