/*
 * Stores the extra-data settings and reads back the values saved with a note. Both tables hold the
 * items in numbered columns, whose names come from one helper, so the writer and the reader agree
 * on them. Storing is a locked read followed by an insert or an update.
 */
#include "pos/sales/extradata/ExtraDataDefinition.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/KeyedRows.h"

namespace morva::sales {
namespace {

const QString kSettingsTable = QStringLiteral("Tbl_App_SaldosDatosExtras_Descripciones");

QString campo(int n) { return QStringLiteral("Campo%1").arg(n); }

}  // namespace

void storeExtraDataSettings(db::Database& db, const ExtraDataSettings& settings) {
    QVariantMap values{{QStringLiteral("MostrarSiempre"), settings.MostrarSiempre},
                       {QStringLiteral("CantidadAMostrar"), settings.CantidadAMostrar}};
    // Columns count from 1 and labels from 0, so Campo1 takes the first label. A list that is too
    // short gives empty text for the rest.
    for (int n = 1; n <= kExtraDataFields; ++n) values.insert(campo(n), settings.labels.value(n - 1));
    db.transaction([&] {
        // One settings row, even when two stations store it at once.
        db::lockKey(db, kSettingsTable);
        // Read only after the lock is taken; otherwise two stations could both find the table
        // empty and both insert. min(Id) is null on an empty table, which selects the insert.
        const QVariant first = db.scalar(QStringLiteral("select min(Id) from ") + kSettingsTable);
        if (first.isNull()) db.insert(kSettingsTable, values);
        else db::KeyedRows(db, kSettingsTable, {}).update(first.toLongLong(), values);
    });
}

QStringList firstExtraDataValues(db::Database& db, int nota) {
    QStringList columns;
    for (int n = 1; n <= kExtraDataFields; ++n) columns << campo(n);
    QSqlQuery q = db.exec(QStringLiteral("select %1 from Tbl_App_SaldosDatosExtras where Nota = :nota order by Id ")
                                  .arg(columns.join(QStringLiteral(", "))) +
                              db.dialect().limit(1),
                          {{QStringLiteral("nota"), nota}});
    QStringList values;
    // Without a row the list stays empty; with one it has kExtraDataFields entries, null columns
    // becoming empty text.
    if (q.next())
        for (int i = 0; i < kExtraDataFields; ++i) values << q.value(i).toString();
    return values;
}

}  // namespace morva::sales
