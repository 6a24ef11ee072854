/*
 * Gathers what a service call needs from the settings and from the [Recargas] section of the
 * installation's settings file: the account of a platform and the place and limits of its service.
 * storedAccount hands the account over as text, so a caller can test for an empty client before
 * credentialsOf, which throws AccountError on an id that is not a whole number.
 */
#include "pos/aftersales/topups/TopUpAccount.h"

#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "pos/core/Settings.h"

namespace morva::aftersales::topups {
namespace {

std::string installationValue(const core::AppContext& ctx, const char* key) {
    const IniFile ini(ctx.installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    return ini.readString("Recargas", key);
}

}  // namespace

Account storedAccount(const core::Settings& conf, int platform) {
    if (platform == 1)
        return {conf.Rec_ClienteIdServ1, conf.Rec_TiendaIdServ1, conf.Rec_KVTIdServ1, conf.Rec_CajeroCodigoServ1};
    return {conf.Rec_ClienteIdServ2, conf.Rec_TiendaIdServ2, conf.Rec_KVTIdServ2, conf.Rec_CajeroCodigoServ2};
}

Credentials credentialsOf(const Account& account) {
    return {accountNumber(text(account.client)), accountNumber(text(account.store)),
            accountNumber(text(account.terminal)), text(account.clerk)};
}

Platform platformFor(const core::AppContext& ctx, int platform) {
    const core::Settings& conf = ctx.conf();
    const bool first = platform == 1;
    Platform p;
    p.endpoint = text(first ? conf.Rec_UrlServ1 : conf.Rec_UrlServ2);
    p.wsdl = text(first ? conf.Rec_WSDLServ1 : conf.Rec_WSDLServ2);
    p.caFile = installationValue(ctx, "CA");
    bool ok = false;
    // Only a whole number above zero replaces the 30 seconds preset in Platform: " 45 " gives 45,
    // while "", "abc" and "0" leave the 30.
    const int seconds = (first ? conf.Rec_TimeOutServ1 : conf.Rec_TimeOutServ2).trimmed().toInt(&ok);
    if (ok && seconds > 0) p.doTimeout = std::chrono::seconds(seconds);
    return p;
}

QString paymentHelpAddress(const core::AppContext& ctx) { return text(installationValue(ctx, "Ayuda")); }

}  // namespace morva::aftersales::topups
