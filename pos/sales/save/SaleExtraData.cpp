#include "pos/sales/save/SaleExtraData.h"

#include <QSqlQuery>

#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/cart/SaleGrid.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

QString campo(int n) {
    return QStringLiteral("Campo%1").arg(n);
}

}  // namespace

ExtraDataSettings readExtraDataSettings(db::Database& db) {
    QStringList columns = {QStringLiteral("MostrarSiempre"), QStringLiteral("CantidadAMostrar")};
    for (int n = 1; n <= kExtraDataFields; ++n) columns << campo(n);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Tbl_App_SaldosDatosExtras_Descripciones ORDER BY Id ")
                              .arg(columns.join(QStringLiteral(", "))) +
                          db.dialect().limit(1));
    ExtraDataSettings s;
    if (!q.next()) return s;
    s.MostrarSiempre = q.value(0).toBool();
    s.CantidadAMostrar = q.value(1).toInt();
    for (int n = 1; n <= kExtraDataFields; ++n) s.labels << q.value(1 + n).toString();
    return s;
}

ExtraDataRequest extraDataFor(db::Database& db, const SaleGrid& grid) {
    ExtraDataRequest request;
    request.settings = readExtraDataSettings(db);
    request.due = request.settings.MostrarSiempre;
    const QString sql = QStringLiteral("SELECT Nombre FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1 AND DatosExtras = %2")
                            .arg(db.dialect().boolean(false), db.dialect().boolean(true));
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const qint64 id = idOfCode(grid.cell(row, ColId));
        if (id <= 0) continue;
        const QVariant nombre = db.scalar(sql, {{QStringLiteral("id"), id}});
        if (nombre.isNull()) continue;
        request.entries << ExtraDataEntry{grid.cell(row, ColCantidad).toDouble(), nombre.toString()};
        request.due = true;
    }
    return request;
}

bool extraDataComplete(const QStringList& values, int shown) {
    for (int n = 0; n < shown; ++n)
        if (n >= values.size() || values.at(n).isEmpty()) return false;
    return true;
}

void storeExtraData(db::Database& db, int nota, const QStringList& values, const QList<ExtraDataEntry>& entries) {
    QVariantMap row{{QStringLiteral("Nota"), nota}};
    for (int n = 1; n <= kExtraDataFields; ++n) row.insert(campo(n), n <= values.size() ? values.at(n - 1) : QString());
    if (entries.isEmpty()) {
        db.insert(QStringLiteral("Tbl_App_SaldosDatosExtras"), row);
        return;
    }
    for (const ExtraDataEntry& entry : entries) {
        row.insert(QStringLiteral("ProductoNom"), entry.producto);
        row.insert(QStringLiteral("ProductoCant"), entry.cantidad);
        db.insert(QStringLiteral("Tbl_App_SaldosDatosExtras"), row);
    }
}

QString extraDataSuggestion(db::Database& db, int n, const QString& typed) {
    if (typed.isEmpty() || n < 1 || n > kExtraDataFields) return {};
    // The typed text is matched as text: its own % and _ are escaped.
    QString pattern = typed;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return db.scalar(QStringLiteral("SELECT %1 FROM Tbl_App_SaldosDatosExtras WHERE %2 ESCAPE '\\' ORDER BY Id ")
                             .arg(campo(n), db.dialect().likeCi(campo(n), QStringLiteral(":texto"))) +
                         db.dialect().limit(1),
                     {{QStringLiteral("texto"), pattern + QLatin1Char('%')}})
        .toString();
}

}  // namespace morva::sales
