#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The rows of a settings table (tbl_app_configuracion), in the company
// database or the per-machine one. Modules reach them through core's settings
// functions (pos/core/SettingsStore.h).
class SettingRows {
public:
    explicit SettingRows(db::Database& db) : sql_(db, &SettingRows::sql) {}

    // The stored text of row `id`; null when there is no such row.
    QVariant value(int id) const;
    void write(int id, const QString& valor);
    // Writes only while the row still holds `was` (what another workstation
    // may have replaced in between stays).
    void replace(int id, const QString& was, const QString& valor);
    // Every row's identifier, in order.
    QList<int> ids() const;
    // Every row: identifier and stored text.
    QList<std::pair<int, QString>> rows() const;
    // The company's data as its documents print it: the one row of the view
    // View_App_Datos over the settings rows.
    QSqlQuery company() const;

    enum class Sql { Value, Write, Replace, Ids, Rows, Company, Count };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    Statements<Sql> sql_;
};

}  // namespace morva::domain
