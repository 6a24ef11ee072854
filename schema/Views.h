#pragma once

#include <QStringList>

namespace morva::db {

class Database;

// The saved queries that the screens and report templates read as tables
// (View_App_NotasTodas, view_app_Kardexproducto, View_App_Datos, ...).
// Each is dropped first when it exists, so the call also refreshes them.
void createViews(Database& db);

// Makes again, within the open transaction, every saved query that the
// database's tables can serve now; one they cannot serve stays as it was (or
// missing). Run after each change of a layout on the way to the current one.
void refreshViews(Database& db);

// Drops every saved query createViews makes, so the tables under them can change.
void dropViews(Database& db);

// Names of the saved queries createViews makes.
QStringList viewNames();

}  // namespace morva::db
