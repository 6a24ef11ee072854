#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "updater/UpgradeStep.h"

namespace morva::updater {

QList<int> idRange(int from, int to);

// Typed operations the steps are written with. Types and keys come from
// the schema manifest; an object already there as the step would make it is
// left alone.
// Returns the columns it added.
QStringList addColumns(db::Database& db, const QString& table, const QStringList& columns);
// Whether it made the table.
bool createTable(db::Database& db, const QString& table);

// The table's key stops being numbered by the engine (as a LONG key):
// PostgreSQL drops the identity; SQLite rebuilds the table with its current
// columns, copying every row and putting its indexes and triggers back, and
// logs what it could not keep.
void stopNumberingKey(StepContext& context, const QString& table);

// Drops the table's key and the unique constraints and unique indexes of
// exactly `column`; those of other columns stay. PostgreSQL drops them by
// name; SQLite rebuilds the table as stopNumberingKey() does. The foreign
// keys of any table onto the key or onto that column cannot hold any more:
// they go too, each told in the log.
void dropKeyConstraints(StepContext& context, const QString& table, const QString& column);

// A column turned into long text: both engines keep TEXT and LONGTEXT alike,
// so only the column's presence is checked.
void requireColumn(db::Database& db, const QString& table, const QString& column);

struct SettingRow {
    int id;
    QString nombre;
    QString valor;
};
// Names and values settings rows that are new or still placeholders; a row
// the installation already uses keeps its value.
void nameSettings(StepContext& context, const QList<SettingRow>& rows);

struct ModuleRow {
    int id;
    QString nombre;
    int padre;
};
// Modules are always named, whatever their rows held.
void nameModules(StepContext& context, const QList<ModuleRow>& rows);

// Grants inserted only where absent.
void grant(db::Database& db, int user, const QList<int>& modules);
void grantEveryUser(db::Database& db, const QList<int>& modules);

// One line of a step's table: an announcement (status and log text), or a
// failure guard (status shown before it, error text, its operations), or
// a template copy (made after the step commits).
struct Announce {
    QString status;
    QString log;
};
struct Guarded {
    QString status;
    QString error;
    std::function<void(StepContext&)> work;
};
// Operations whose failure fails the step without a guard's line.
struct Unguarded {
    QString status;
    std::function<void(StepContext&)> work;
};
// Without texts the copy is silent; `keptSuffix` names the kept company copy.
struct Report {
    QString name;
    std::optional<CopyTexts> texts;
    QString keptSuffix = {};
};
struct Library {
    CopyTexts texts;
};
using StepAction = std::variant<Announce, Guarded, Unguarded, Report, Library>;

// A line about a saved query: it only shows its status, since every saved
// query the tables can serve is made again as the step ends.
Guarded savedQueryLine(const QString& status, const QString& error);

// "Creando Tabla <table>..." and its error line, over the manifest's table.
Guarded newTable(const QString& table);
// Columns added under `status`, failing with " - Error en el proceso 5; No se
// pudo agregar variable a tabla <errorTable>".
Guarded newColumns(const QString& status, const QString& errorTable, const QString& table, const QStringList& columns);

void runActions(StepContext& context, const QList<StepAction>& actions);

}  // namespace morva::updater
