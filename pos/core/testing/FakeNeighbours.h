#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "pos/core/Neighbours.h"

namespace morva::core::test {

// The after-sales service of a test: records which opener each sales screen
// reached; a top-up is never sent.
struct RecordingAfterSales : AfterSales {
    struct Call {
        QString opener;  // "openTopUp", "openCancellations", "openQuotation", "assignWorkOrder", "openWorkOrder"
        SalesScreen* ventas;
    };
    QList<Call> calls;

    TopUpAnswer AplicaRecargasServicios(int) override { return {}; }
    void openTopUp(SalesScreen& ventas) override { calls.append({QStringLiteral("openTopUp"), &ventas}); }
    void openCancellations(SalesScreen& ventas) override { calls.append({QStringLiteral("openCancellations"), &ventas}); }
    void openQuotation(SalesScreen& ventas) override { calls.append({QStringLiteral("openQuotation"), &ventas}); }
    void openWorkOrders(SalesScreen& ventas, bool assign) override {
        calls.append({assign ? QStringLiteral("assignWorkOrder") : QStringLiteral("openWorkOrder"), &ventas});
    }
};

// A sales screen of a test: a cart of text rows whose total is the sum of
// the amount column; the calls it received are recorded.
struct FakeSalesScreen : SalesScreen {
    QList<QStringList> rows;
    double total = 0, iva = 16;
    int cliente = 0, cotizacion = 0;
    QString nombre, tipoPago, discount;
    QStringList calls;

    QList<QStringList> lines() const override { return rows; }
    void appendLine(const QStringList& cells) override {
        QStringList row = cells;
        row[0] = QString::number(rows.size() + 1);
        rows.append(row);
    }
    double Total() const override { return total; }
    double IVAConf() const override { return iva; }
    int Cliente() const override { return cliente; }
    QString TipoPagoCliente() const override { return tipoPago; }
    QString clienteNombre() const override { return nombre; }
    void setCliente(int id) override { cliente = id; }
    int CurrCot() const override { return cotizacion; }
    void setCurrCot(int c) override { cotizacion = c; }
    QString discountShown() const override { return discount; }
    void ActualizaSuma() override {
        total = 0;
        for (const QStringList& row : rows) total += row.value(4).toDouble();
        calls << QStringLiteral("ActualizaSuma");
    }
    void ReiniciarVentas() override { rows.clear(), total = 0, cliente = 0, calls << QStringLiteral("ReiniciarVentas"); }
    void focusCodeBox() override { calls << QStringLiteral("focusCodeBox"); }
};

}  // namespace morva::core::test
