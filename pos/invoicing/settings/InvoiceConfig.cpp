/*
 * Reads and writes the invoice settings behind the dialog, keeping numbered setting rows, the
 * series and folio counters and the in-memory conf_ in step. Each save() checks its input and
 * seals its passwords before anything is written, returning a refusal text or nullopt for success.
 * Writes all go through store(), which commits the rows first and updates conf_ afterwards. The
 * remote and stamping panels share rows 70, 72 and 73, so saving one changes what the other shows.
 */
#include "pos/invoicing/settings/InvoiceConfig.h"

#include <QSqlQuery>

#include <stdexcept>

#include "common/SecretBox.h"
#include "pos/core/Settings.h"
#include "pos/core/SettingsRegistry.h"
#include "pos/core/SettingsStore.h"
#include "pos/invoicing/settings/ConfigTexts.h"
#include "schema/Database.h"

namespace morva::invoicing {

namespace {

QString text(const char* message) { return QString::fromUtf8(message); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Parses with the C locale: "16.5" passes, while "16,5" and an empty box are refused. Only the
// check trims; the callers store the text as typed.
std::optional<QString> numberRefusal(const QString& box, const QString& caption) {
    bool ok = false;
    box.trimmed().toDouble(&ok);
    if (ok) return std::nullopt;
    return text(texts::kNotANumber).arg(caption);
}

// Gives nullopt for empty text, for "12.0" and for values beyond 64 bits. Negative numbers pass.
std::optional<qint64> wholeNumber(const QString& box) {
    bool ok = false;
    const qint64 value = box.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

ConfigPanel panelFor(int mode) {
    switch (mode) {
    case 2:
        return ConfigPanel::Serial;
    case 3:
        return ConfigPanel::Remote;
    case 5:
    case 6:
        return ConfigPanel::Stamping;
    default:
        return ConfigPanel::None;
    }
}

QString InvoiceConfig::stored(int id) { return core::storedSetting(db_, id); }

// A value that is not sealed is returned as it stands. A sealed one reads as empty when there is
// no key or it cannot be opened, so the panel still loads.
QString InvoiceConfig::openSecret(int id) {
    const std::string value = stored(id).toStdString();
    if (!SecretBox::isSealed(value)) return QString::fromStdString(value);
    if (!secrets_) return {};
    try {
        return QString::fromStdString(secrets_->open(value));
    } catch (const std::runtime_error&) {
        return {};  // sealed under another installation's key
    }
}

// Returns a refusal, or nullopt with the result in sealed. Empty text stays empty and needs no
// key, so a password can be cleared even on an installation without one.
std::optional<QString> InvoiceConfig::seal(const QString& clear, QString& sealed) const {
    if (clear.isEmpty()) {
        sealed.clear();
        return std::nullopt;
    }
    if (!secrets_) return text(texts::kNoInstallationKey);
    sealed = QString::fromStdString(secrets_->seal(clear.toStdString()));
    return std::nullopt;
}

void InvoiceConfig::store(const Rows& rows, const std::optional<Counters>& counters) {
    db_.transaction([&] {
        for (const auto& [id, valor] : rows) core::storeSetting(db_, id, valor);
        // The UPDATE has no WHERE clause, so it sets every row of the counters table.
        if (counters)
            db_.exec(
                QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = :serie, FacturaConsecutivo = :folio"),
                {{"serie", counters->serie}, {"folio", counters->consecutivo}});
    });
    // Runs after the transaction, so a failed write throws before conf_ is touched. Ids without a
    // global definition are stored but change no field.
    for (const auto& [id, valor] : rows)
        if (const core::SettingDef* def = core::findSetting(id, core::SettingScope::Global))
            core::applySetting(*def, valor, conf_, secrets_);
}

void InvoiceConfig::chooseMode(int mode) { store({{69, QString::number(mode)}}); }

void InvoiceConfig::storeSwitch(int id, bool on) { store({{id, flag(on)}}); }

// Series and number come from the first counters row and stay empty if there is none; the
// automatic flag comes from conf_.
SerialSettings InvoiceConfig::serial() {
    SerialSettings s;
    QSqlQuery q = db_.exec(QStringLiteral("SELECT FacturaSerie, FacturaConsecutivo FROM tbl_app_consecutivos"));
    if (q.next()) {
        s.serie = q.value(0).toString();
        s.consecutivo = q.value(1).toString();
    }
    s.conseAuto = core::isOne(conf_.ConfConseAuto);
    return s;
}

RemoteSettings InvoiceConfig::remote() { return {stored(71), stored(72), openSecret(73), stored(70)}; }

StampingSettings InvoiceConfig::stamping() {
    StampingSettings s;
    s.usuario = stored(72);
    s.password = openSecret(73);
    s.iva = stored(70);
    s.certificado = stored(147);
    s.llave = stored(148);
    s.claveLlave = openSecret(149);
    // Anything but "0", an empty value included, counts as on.
    s.prueba = stored(150) != QLatin1String("0");
    s.correo = conf_.ConfCuenta;
    s.copia = conf_.ConfCuentacopia;
    s.servidor = conf_.ConfSMTPServer;
    s.usuarioSmtp = conf_.ConfSMPTUser;
    s.passwordSmtp = conf_.ConfSMTPPass;
    s.puerto = conf_.ConfSMTPPuerto;
    s.mensaje = conf_.ConfMensajeCorreo;
    s.correoAut = core::isOne(conf_.ConfCorreoAut);
    s.xmlAut = core::isOne(conf_.ConfXMLAut);
    s.cnn2015 = core::isOne(conf_.ConfCnn2015);
    s.mensajeSiempre = core::isOne(conf_.ConfMensajeSiempre);
    s.tls = core::isOne(conf_.ConfUsarTLS);
    s.sinCifrar = core::isOne(conf_.ConfCorreoSinCifrar);
    const SerialSettings counters = serial();
    s.serie = counters.serie;
    s.folio = counters.consecutivo;
    return s;
}

std::optional<QString> InvoiceConfig::save(const SerialSettings& s) {
    const auto consecutivo = wholeNumber(s.consecutivo);
    if (!consecutivo) return text(texts::kNotAWholeNumber).arg(QStringLiteral("Consecutivo"));
    // The parsed number is written, so " 007 " is stored as 7.
    store({{138, flag(s.conseAuto)}}, Counters{s.serie, *consecutivo});
    return std::nullopt;
}

std::optional<QString> InvoiceConfig::save(const RemoteSettings& s) {
    if (auto refusal = numberRefusal(s.iva, QStringLiteral("IVA"))) return refusal;
    QString password;
    if (auto refusal = seal(s.password, password)) return refusal;
    store({{71, s.rfc}, {72, s.cuenta}, {73, password}, {70, s.iva}});
    return std::nullopt;
}

// The counter holds the last folio used: the next invoice takes one more.
// Below the highest folio of the series already in the stamped invoices,
// the next ones would repeat theirs.
std::optional<QString> InvoiceConfig::folioRefusal(const QString& serie, qint64 folio) {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Folio FROM Tbl_App_CFDIs WHERE COALESCE(Serie, '') = :serie"),
                           {{"serie", serie}});
    // Folios are compared as numbers, and one that does not parse counts as 0. With 98 and 105
    // stamped, 104 is refused and 105 accepted, since the next invoice takes 106. Starting at 0
    // also refuses a negative folio for a series with no invoices.
    qint64 highest = 0;
    while (q.next()) highest = std::max(highest, wholeNumber(q.value(0).toString()).value_or(0));
    if (folio >= highest) return std::nullopt;
    return text(texts::kFolioBelowStamped).arg(folio).arg(serie).arg(highest);
}

std::optional<QString> InvoiceConfig::save(const StampingSettings& s) {
    if (auto refusal = numberRefusal(s.iva, QStringLiteral("IVA"))) return refusal;
    const auto folio = wholeNumber(s.folio);
    if (!folio) return text(texts::kNotAWholeNumber).arg(QStringLiteral("Folio"));
    const SerialSettings before = serial();
    // The folios are compared as parsed numbers, so added spaces are no change, and an unreadable
    // stored counter counts as one. When nothing changed the folio check is skipped, and the other
    // boxes can be saved whatever the counter holds.
    const bool countersChanged = before.serie != s.serie || wholeNumber(before.consecutivo) != folio;
    if (countersChanged)
        if (auto refusal = folioRefusal(s.serie, *folio)) return refusal;
    QString password, claveLlave, passwordSmtp;
    // Sealed copies go to locals. A refusal on any password returns before store(), so the others
    // are not written either.
    for (auto [clear, sealed] : {std::pair{&s.password, &password}, std::pair{&s.claveLlave, &claveLlave},
                                 std::pair{&s.passwordSmtp, &passwordSmtp}})
        if (auto refusal = seal(*clear, *sealed)) return refusal;
    store({{72, s.usuario},
           {73, password},
           {70, s.iva},
           {147, s.certificado},
           {148, s.llave},
           {149, claveLlave},
           {150, flag(s.prueba)},
           {152, s.correo},
           {153, s.copia},
           {154, s.servidor},
           {155, s.usuarioSmtp},
           {156, passwordSmtp},
           {157, s.puerto},
           {175, s.mensaje},
           {158, flag(s.correoAut)},
           {159, flag(s.xmlAut)}},
          Counters{s.serie, *folio});
    return std::nullopt;
}

}  // namespace morva::invoicing
