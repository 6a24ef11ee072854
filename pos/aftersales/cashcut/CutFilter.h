#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace morva::db {
class Dialect;
}

namespace morva::aftersales {

// Which rows a cut counts: in shift mode ("Por Turno") the user's rows not
// yet counted, of any date; in day mode the rows of one day, of the user
// unless the cut is for everybody ("Todos", user 0).
struct CutFilter {
    bool porTurno = false;
    QDate day;
    int usuario = 0;  // 0: "Todos"

    // The condition on a money table's rows, with `dateColumn` for day mode
    // and `prefix` ("s.") for joined queries; its values go into `params`.
    QString where(const db::Dialect& dialect, QVariantMap& params, const QString& dateColumn = QStringLiteral("Fecha"),
                  const QString& prefix = QString()) const;
};

}  // namespace morva::aftersales
