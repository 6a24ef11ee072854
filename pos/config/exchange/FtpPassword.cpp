/*
 * Reads the stored password and swaps it for its sealed form through replaceSetting.
 */
#include "pos/config/exchange/FtpPassword.h"

#include "common/SecretBox.h"
#include "pos/core/SettingsStore.h"

namespace morva::config {
namespace {
constexpr int kFtpPassword = 92;
}

void sealFtpPassword(db::Database& db, const SecretBox* secrets) {
    if (!secrets) return;
    const std::string stored = core::storedSetting(db, kFtpPassword).toStdString();
    // The isSealed test keeps a repeated call from sealing an already sealed value a second time.
    if (stored.empty() || SecretBox::isSealed(stored)) return;
    core::replaceSetting(db, kFtpPassword, QString::fromStdString(stored),
                         QString::fromStdString(secrets->seal(stored)));
}

}  // namespace morva::config
