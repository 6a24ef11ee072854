/*
 * Stands in for the sales screen in tests: it keeps the grid in memory, answers queries from plain
 * public fields and logs several of the calls by name. A test fills it with addLine, hands it to
 * the code under test, then reads rows, total and calls.
 */
#pragma once

#include <QList>
#include <QStringList>

#include "pos/core/Neighbours.h"

namespace morva::aftersales::test {

// The sales screen as the after-sales screens see it: its grid rows, a total
// that ActualizaSuma recomputes from them (price × quantity × (1 + VAT)), and
// the calls they made.
struct FakeSalesScreen : core::SalesScreen {
    QList<QStringList> rows;
    double total = 0;
    double iva = 16;
    int cliente = 0;
    QString nombre;
    int currCot = 0;
    QString discount;
    QStringList calls;  // "setCliente 15", "ActualizaSuma", "ReiniciarVentas", "CargarOrdenDeTrasbajo 4", ...

    // A line: quantity, name, unit price before taxes, product code ("00": none), discount.
    void addLine(const QString& cantidad, const QString& nombreLinea, const QString& precio, const QString& codigo,
                 const QString& descuento = "0") {
        // Cells not set below stay empty; kLineColumns has to exceed 10, the highest index used.
        QStringList cells(kLineColumns);
        cells[0] = QString::number(rows.size() + 1);
        cells[1] = cantidad;
        cells[2] = nombreLinea;
        cells[5] = codigo + "/";
        cells[7] = precio;
        cells[8] = codigo;
        cells[10] = descuento;
        rows.append(cells);
        recompute();
    }
    // The discount in cell 10 is not taken off: 2 × 100 at an iva of 16 makes 232 whatever the
    // discount says.
    void recompute() {
        total = 0;
        for (const QStringList& r : rows) total += r[1].toDouble() * r[7].toDouble() * (1 + iva / 100);
    }

    QList<QStringList> lines() const override { return rows; }
    // Unlike addLine, this leaves total as it was until ActualizaSuma runs, so code that skips
    // that call is seen with a stale Total().
    void appendLine(const QStringList& cells) override { rows.append(cells); }
    double Total() const override { return total; }
    double IVAConf() const override { return iva; }
    int Cliente() const override { return cliente; }
    QString TipoPagoCliente() const override { return {}; }
    QString clienteNombre() const override { return nombre; }
    void setCliente(int id) override {
        cliente = id;
        calls << QString("setCliente %1").arg(id);
    }
    int CurrCot() const override { return currCot; }
    void setCurrCot(int cotizacion) override { currCot = cotizacion; }
    QString discountShown() const override { return discount; }
    void ActualizaSuma() override {
        recompute();
        calls << "ActualizaSuma";
    }
    // The quotation number, customer name and discount keep their values, and calls logged earlier
    // stay in the list.
    void ReiniciarVentas() override {
        rows.clear();
        total = 0;
        cliente = 0;
        calls << "ReiniciarVentas";
    }
    void CargarOrdenDeTrasbajo(int Orden) override { calls << QString("CargarOrdenDeTrasbajo %1").arg(Orden); }
    void AsignarOrdenDeTrabajo(int Orden) override { calls << QString("AsignarOrdenDeTrabajo %1").arg(Orden); }
    void focusCodeBox() override { calls << "focusCodeBox"; }
};

}  // namespace morva::aftersales::test
