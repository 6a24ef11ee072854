#pragma once

#include <QString>

#include "pos/aftersales/topups/ServiceSoap.h"

namespace morva::core {
class AppContext;
struct Settings;
}  // namespace morva::core

namespace morva::aftersales::topups {

// 1 selects platform 1 ("Tiempo Real Movil"), anything else platform 2 ("Cedix Virtual").
inline int platformOf(int servicio) { return servicio == 1 ? 1 : 2; }

// A platform's account as the settings hold it (the cashier code opened).
struct Account {
    QString client, store, terminal, clerk;
};
Account storedAccount(const core::Settings& conf, int platform);
Credentials credentialsOf(const Account& account);  // throws AccountError

// Where a platform's service is: its settings, and the trusted CAs named in
// Instalacion.ini ([Recargas] CA; empty: the system's store).
Platform platformFor(const core::AppContext& ctx, int platform);

// The help article on paying the top-up account ([Recargas] Ayuda of Instalacion.ini).
QString paymentHelpAddress(const core::AppContext& ctx);

inline std::string text(const QString& value) { return value.toStdString(); }
inline QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace morva::aftersales::topups
