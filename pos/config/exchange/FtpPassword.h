#pragma once

namespace morva {
class SecretBox;
}
namespace morva::db {
class Database;
}

namespace morva::config {

// The FTP password (setting 92) is a secret at rest: a clear value written
// into the database by hand is sealed in place with the installation key.
// Nothing happens without a key or when the value is empty or sealed.
void sealFtpPassword(db::Database& db, const SecretBox* secrets);

}  // namespace morva::config
