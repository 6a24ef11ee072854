#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::sales {

// A note of the customer's history.
struct HistoryNote {
    qint64 Id = 0;
    QString tipo;  // "Crédito" or "Contado"
    QDateTime Fecha;
    double Total = 0;
    QString Factura;
    QString vendedor;
    double EfectivoPagado = 0, Tarjeta = 0, Cheque = 0, Monedero = 0;
};

struct HistoryLine {
    double Cantidad = 0;
    QString Nombre;  // its first 255 characters
    double Precio = 0, Subtotal = 0;
};

// The customer's notes from the first second of `from` to the last of `to`,
// newest first; without `from`, from the first note on.
QList<HistoryNote> customerNotes(db::Database& db, qint64 cliente, const QDate& from, const QDate& to);
QList<HistoryLine> noteLines(db::Database& db, qint64 nota);

// The report's rows: every line of the same notes with its note's columns
// and the customer's Nombre and RazonSocial, by note.
report::DataSet historyReportRows(db::Database& db, qint64 cliente, const QDate& from, const QDate& to);

}  // namespace morva::sales
