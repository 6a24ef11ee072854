#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::reports {

// The sales of one customer, one day and one kind (credit or cash).
struct JournalGroup {
    QDateTime FechaVen;  // the group's latest sale
    int Cliente = 0;
    double TotalConImpuestos = 0;
    QString CodContable;
    QString IdNom;
    QString CodSegmento;
    double Costo = 0;
    double IVA = 0;
    double IEPS = 0;
    double TotalSinImpuestos = 0;
    bool Credito = false;
};

// The sale groups of the days from `from` to `to`, ordered by their latest sale.
QList<JournalGroup> readJournalGroups(db::Database& db, const QDate& from, const QDate& to);

// The fixed-width journal ("póliza") of the groups: per day a "P" header,
// the customer lines of its credit groups and the "M" summary lines of its
// totals. `progress` is called after every group.
QStringList journalLines(const QList<JournalGroup>& groups, const QString& empresa,
                         const std::function<void(int done)>& progress = {});

// The file for the accounting program: Windows-1252, every line ended by CR LF.
QByteArray journalFile(const QStringList& lines);

}  // namespace morva::reports
