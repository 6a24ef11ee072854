#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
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

// Which documents a list shows: the one numbered `id`, or those of the last
// `days` days (all when neither is set).
struct ListFilter {
    std::optional<qint64> id;
    std::optional<int> days;
};

// A sale or remission header as the lists show it.
struct DocumentRow {
    qint64 Id = 0;
    QDateTime Fecha;
    double Total = 0;
    QString UsuarioNom;
    QString VendedorNom;
    bool Apartado = false;
};

// A sale or remission line.
struct DocumentLine {
    qint64 Id = 0;
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    double Precio = 0;
    double Subtotal = 0;
};

struct WithdrawalRow {
    qint64 Id = 0;
    QDateTime Fecha;
    double Cantidad = 0;
    QString Responsable;
    QString UsuarioNom;
    QString MotivoNom;
};

// One return listed for the voucher: the stock re-entry row.
struct ReturnRow {
    qint64 Id = 0;  // 0: the goods moved no stock and have no re-entry row
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    qint64 Saldo = 0;
};

// The cancellation window without its widgets: the lists, the whole-sale
// cancellation, the record deletion, product returns with their voucher, and
// the remission and withdrawal cancellations. Each operation is one
// transaction; refusals and failures show their message and store nothing;
// documents print after the commit.
class CancellationService {
public:
    CancellationService(core::AppContext& ctx, devices::Printer printer);

    QList<DocumentRow> sales(const ListFilter& filter) const;
    QList<DocumentLine> saleLines(qint64 venta) const;
    QList<DocumentRow> remissions(const ListFilter& filter) const;
    QList<DocumentLine> remissionLines(qint64 remision) const;
    QList<WithdrawalRow> withdrawals() const;

    // "Cancelar toda la venta", with the reason typed; true when cancelled.
    bool cancelSale(qint64 venta, const QString& motivo);
    // "Borrar Registro": lines, header and credit rows deleted, nothing kept.
    bool deleteSale(qint64 venta);
    // "Devolver el Producto": `cantidad` of line `linea` of sale `venta`.
    std::optional<ReturnRow> returnProduct(qint64 venta, qint64 linea, const QString& cantidad);
    // "Imprimir Comprobante" for the re-entry rows listed.
    void printReturns(const QList<qint64>& reentries);
    bool cancelRemission(qint64 remision);
    bool cancelWithdrawal(qint64 retiro);

    // The ticket's datasets for a cancelled sale, and for returns.
    report::ReportData cancellationTicket(qint64 venta) const;
    report::ReportData returnsVoucher(const QList<qint64>& reentries) const;
    // The template "Modificar Reporte" opens: the narrow one with kind 1.
    QString ticketTemplate() const;
    const devices::Printer& printer() const { return printer_; }

private:
    // The approved top-up among the lines' movements, as stored.
    bool approvedTopUp(db::Database& db, qint64 movimiento) const;
    void print(const report::ReportData& data);
    void showError(const std::exception& e);

    core::AppContext& ctx_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
