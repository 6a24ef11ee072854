#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace morva::db {
class Database;
}

namespace morva::goods {

// A line of a purchase order, in the capture or stored.
struct OrderLine {
    qint64 id = 0;
    double cantidad = 0;
    qint64 codigoInterno = 0;
    QString codigoDeBarras;
    QString codigoDeProveedor;
    QString nombre;
    double costo = 0;
    QVariant existencia;  // when the line was added; empty for a loaded order
    QVariant maximo;
    QString familiaNom;  // as shown, not stored in the capture
    double importe() const { return cantidad * costo; }
};

// The order being built (tbl_tmp_ordenesdecompra), kept in the per-machine
// database: each workstation has its own, and it survives closing the screen.
class OrderCapture {
public:
    // Makes the work table when the per-machine database lacks it.
    explicit OrderCapture(db::Database& machine);

    QList<OrderLine> lines() const;
    void append(const OrderLine& line);
    void append(const QList<OrderLine>& lines);
    // Quantity, cost, supplier code and name of a line, as edited in the grid.
    void update(const OrderLine& line);
    void remove(qint64 id);
    void clear();

private:
    db::Database& db_;
};

}  // namespace morva::goods
