#pragma once

#include "pos/invoicing/remote/ConexionRemotaRecords.h"

namespace morva {
class SecretBox;
namespace db {
class Database;
}
}  // namespace morva

namespace morva::invoicing::remote {

// Usuario = Rfcrac (71), Cuenta = Cuentarac (72), Password = Passwordrac (73,
// sealed at rest; `secrets` opens it).
Credenciales remoteCredentials(db::Database& db, const SecretBox* secrets);

}  // namespace morva::invoicing::remote
