#pragma once

#include <QString>

#include "schema/Engine.h"
#include "schema/Manifest.h"

namespace morva::db {

// The engine's type for a column, without key or default clauses:
// INTEGER, REAL, NUMERIC, TEXT COLLATE NOCASE ... on SQLite;
// INTEGER, DOUBLE PRECISION, NUMERIC(19,4), BOOLEAN, TIMESTAMP(0), citext ... on
// PostgreSQL (citext compares without regard to letter case, LIKE included).
QString sqlType(const Column& column, Engine engine);

// A computed text that compares without regard to letter case, as text
// columns do.
QString caseInsensitiveText(const QString& expr, Engine engine);

// The same type for a CAST of a bound value (no collation clause).
QString castType(const Column& column, Engine engine);

}  // namespace morva::db

namespace morva::db {

// A table or column name as written in SQL: bare, or double-quoted in its
// exact spelling when it is a reserved word or holds a blank ("Default",
// "Mensaje Status"); statements then write it quoted the same way.
QString identifier(const QString& name);

}  // namespace morva::db
