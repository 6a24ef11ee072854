#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace morva::db {
class Database;
}
namespace morva::core {
class Clock;
}

namespace morva::sales {

// An entry of the "Mostrar:" boxes: how many days back a list reaches.
struct ShowPeriod {
    QString caption;
    int days = 0;  // 0: everything
};
const QList<ShowPeriod>& showPeriods();

// The lists of the reprint screen, newest first. Typed numbers and texts are
// bound parameters.
class ReprintLists {
public:
    ReprintLists(db::Database& db, const core::Clock& clock) : db_(db), clock_(clock) {}

    // Sale notes, live and cancelled: by number when `nota` is given (any
    // date), else those whose InfoExtra contains `infoExtra`, else those of
    // the last `days` days.
    QSqlQuery notes(const QString& nota, const QString& infoExtra, int days);
    QSqlQuery noteLines(int nota);
    QSqlQuery remissions(const QString& remision, int days);
    QSqlQuery remissionLines(int remision);
    // All transfers, or the one numbered `traspaso`.
    QSqlQuery transfers(const QString& traspaso);
    QSqlQuery transferLines(int traspaso);
    QSqlQuery withdrawals();

    // A row of the note or remission list that was cancelled.
    static bool cancelled(const QVariant& fechacancelacion);

private:
    QSqlQuery documents(const QString& view, const QString& filter, const QString& number, int days);

    db::Database& db_;
    const core::Clock& clock_;
};

}  // namespace morva::sales
