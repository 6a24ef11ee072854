#pragma once

#include <QString>
#include <QVariantMap>

namespace morva::db {

class Database;

// Copies the rows of `from` chosen by `where` (SQL with named parameters from
// `params`) into `to`, naming every column the two tables share so that their
// different column orders never matter. `extra` sets the copy's own columns
// (FechaCancelacion, Motivo, ...) to bound values. Returns the rows copied.
int copyRows(Database& db, const QString& from, const QString& to, const QString& where, const QVariantMap& params = {},
             const QVariantMap& extra = {});

}  // namespace morva::db
