#include "pos/config/exchange/FtpPassword.h"

#include "common/SecretBox.h"
#include "schema/Database.h"

namespace morva::config {

void sealFtpPassword(db::Database& db, const SecretBox* secrets) {
    if (!secrets) return;
    const std::string stored =
        db.scalar(QStringLiteral("select Valor from Tbl_App_Configuracion where Id = 92")).toString().toStdString();
    if (stored.empty() || SecretBox::isSealed(stored)) return;
    db.exec(QStringLiteral("update Tbl_App_Configuracion set Valor = :sellado where Id = 92 and Valor = :claro"),
            {{"sellado", QString::fromStdString(secrets->seal(stored))}, {"claro", QString::fromStdString(stored)}});
}

}  // namespace morva::config
