#pragma once

#include <QString>
#include <memory>

#include "schema/Database.h"

namespace morva::core {

class Installation;
struct DatabaseIni;

// An embedded database file that must exist and answer. Throws ConnectionError.
std::unique_ptr<db::Database> openEmbeddedFile(const QString& path);

// The main company's database as BaseDeDatos.ini says: Morva_Lorimet.db in
// the folder of line 1, or the server of line 1 with the installation's
// server login. Throws ConnectionError.
std::unique_ptr<db::Database> openMainCompanyDatabase(const DatabaseIni& ini, Installation& installation);

// A company's embedded database file, named by `BaseDeDatos`, in `folder`.
// Throws ConnectionError.
std::unique_ptr<db::Database> openCompanyFile(const QString& folder, const QString& baseDeDatos);

}  // namespace morva::core
