#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::goods {

// A stored purchase header as its lists show it.
struct StoredPurchase {
    qint64 id = 0;
    double total = 0;
    QDateTime fecha;
    QString documento;
    QString nombre;  // the supplier's, where the list joins it
};

// A stored purchase line.
struct StoredLine {
    qint64 id = 0;
    qint64 codigo = 0;
    QString nombre;
    double cantidad = 0;
    double precio = 0;
    double subtotal = 0;
};

// The purchases ("Compra" headers), newest first.
QList<StoredPurchase> storedPurchases(db::Database& db);
// A purchase's lines in capture order.
QList<StoredLine> storedLines(db::Database& db, qint64 compra);

}  // namespace morva::goods
