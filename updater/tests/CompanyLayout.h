#pragma once

#include <QString>
#include <QStringList>

#include "schema/Database.h"

namespace morva::updater::test {

// The versions whose layouts data/layouts holds, oldest first.
QStringList layoutVersions();

// Takes a new company database (with no views or lookup indexes left) back
// to the layout of `version`, as its file in data/layouts says.
void takeBackToLayout(db::Database& db, const QString& version);

// What the comparison of two company databases looks at, a line each:
// tables, columns with engine type, NOT NULL and default, keys and whether the
// engine numbers them, indexes, views and their columns, and every row of the
// seed tables, grants and SAT catalogues. Column order and the columns the
// manifest does not know are left out.
QStringList companyFacts(db::Database& db);

}  // namespace morva::updater::test
