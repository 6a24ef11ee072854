#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace morva {
class SecretBox;
}
namespace morva::core {
struct Settings;
}
namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The panel "Configuración" shows for an invoice mode.
enum class ConfigPanel {
    None,      // mode 1 (its designer only), mode 4, no mode
    Serial,    // mode 2: series, number, automatic numbering
    Remote,    // mode 3: the remote service's access
    Stamping,  // modes 5 and 6: provider, certificate, key, mail, series and folio
};
ConfigPanel panelFor(int mode);

// The boxes of each panel, as typed.
struct SerialSettings {
    QString serie, consecutivo;
    bool conseAuto = false;
};

struct RemoteSettings {
    QString rfc, cuenta, password, iva;
};

struct StampingSettings {
    QString usuario, password, iva, certificado, llave, claveLlave;
    bool prueba = true;
    QString correo, copia, servidor, usuarioSmtp, passwordSmtp, puerto, mensaje;
    bool correoAut = false, xmlAut = false;
    QString serie, folio;
    // Shown on the panel; stored when clicked (storeSwitch).
    bool cnn2015 = false, mensajeSiempre = false, tls = false, sinCifrar = false;
};

// The rows of tbl_app_configuracion and the counters that the invoice
// settings dialog edits, with the settings fields kept in step. Passwords
// (rows 73, 149, 156) are stored sealed with the installation key; clear
// values of earlier installations are still read. Database faults throw
// db::DbError.
class InvoiceConfig {
public:
    InvoiceConfig(db::Database& db, core::Settings& conf, const SecretBox* secrets)
        : db_(db), conf_(conf), secrets_(secrets) {}

    // Row 69, at the moment a mode is chosen.
    void chooseMode(int mode);
    // The switches stored at the click: 177, 181 and 213.
    void storeSwitch(int id, bool on);

    SerialSettings serial();
    RemoteSettings remote();
    StampingSettings stamping();

    // Every box is checked first; the refusal names the wrong one and nothing
    // is stored. Otherwise the panel is stored in one transaction.
    std::optional<QString> save(const SerialSettings& s);
    std::optional<QString> save(const RemoteSettings& s);
    std::optional<QString> save(const StampingSettings& s);

private:
    using Rows = std::vector<std::pair<int, QString>>;
    struct Counters {
        QString serie;
        qint64 consecutivo = 0;
    };

    QString stored(int id);
    QString openSecret(int id);
    std::optional<QString> seal(const QString& clear, QString& sealed) const;
    std::optional<QString> folioRefusal(const QString& serie, qint64 folio);
    // Writes the rows (and the counters) in one transaction, then the fields.
    void store(const Rows& rows, const std::optional<Counters>& counters = std::nullopt);

    db::Database& db_;
    core::Settings& conf_;
    const SecretBox* secrets_;
};

}  // namespace morva::invoicing
