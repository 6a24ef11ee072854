#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// One credit payment receipt of the cancellation list.
struct ReceiptRow {
    qint64 id = 0;
    QDateTime fecha;
    double cantidad = 0;
    QString nombre;
    QString InfoExtra;
    int NoCliente = 0;
};

// One row of a note's follow-up: the sale, then each payment line.
struct FollowUpRow {
    QDateTime Fecha;
    double Pago = 0;
    QString NomUsuario;
    double Efectivo = 0;
    double Tarjeta = 0;
    double Cheque = 0;
};

// The receipts of credit payments after they are taken: the list, taking one
// back, a note's follow-up and a customer's payment history.
class Receipts {
public:
    explicit Receipts(core::AppContext& ctx) : ctx_(ctx) {}

    // Every receipt, newest first.
    QList<ReceiptRow> list() const;
    // Takes receipt `id` back in one transaction: its amounts return to their
    // credit rows, then its lines and the receipt go. Asks first; false when
    // not confirmed, when another workstation took it back first, or on a
    // fault (both shown).
    bool cancel(qint64 id);
    // The note the reprint prints as its sale: that of the credit row of the
    // receipt's first line, 0 when there is none.
    int firstNote(qint64 id) const;

    // QSeguimiento: the sale of note `nota`, then its payment lines.
    QList<FollowUpRow> followUp(int nota) const;
    // FDHistorialPagos and FDTotalPagos of a customer's receipts in the days given.
    report::ReportData history(int cliente, const QDate& desde, const QDate& hasta) const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::aftersales
