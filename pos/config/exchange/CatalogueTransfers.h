#pragma once

#include <QString>

#include <optional>

#include "common/FtpClient.h"

namespace morva::core {
class AppContext;
struct Settings;
}  // namespace morva::core

namespace morva::config {

class TransferProgress;

// The flag file whose presence makes the main window upload the daily sales
// totals when it closes.
inline const QString kActVentasFile = QStringLiteral("actventas.ini");

// The three FTP transfers of the exchange files, run on the logged-in
// company: catalogue export to "catalogo", catalogue download and merge, and
// the daily sales upload to "rep_ventas/<branch>". The local files live in
// the program folder.
class CatalogueTransfers {
public:
    CatalogueTransfers(core::AppContext& ctx, TransferProgress& window) : ctx_(ctx), window_(window) {}

    // "Exportar Catálogo".
    void AcExportarProdsExecute();
    // "Actualizar Catálogo".
    void AcActualizarProdsExecute();
    // At closing, when the flag file exists; a failure is reported, never thrown.
    void uploadDailySales();

    // The server of the settings: host ("host" or "host:port"), user, password.
    static ftp::Server server(const core::Settings& conf);

private:
    QString localFile(const QString& name) const;
    // False, with the message, when the settings name no FTP server.
    bool serverSetUp();
    // Connects, showing its steps; when the server did not take us, why.
    std::optional<QString> connect(ftp::Client& client);
    // Deletes `file` on the server, ignoring a refusal (it may not be there).
    void removeOld(ftp::Client& client, const std::string& file);

    core::AppContext& ctx_;
    TransferProgress& window_;
};

}  // namespace morva::config
