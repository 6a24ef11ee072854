/*
 * Moves the exchange files between the working folder and an FTP server, leaving the database side
 * to CatalogueExchange. The two uploads write their local files first and connect afterwards; the
 * catalogue update downloads, disconnects and only then merges. The transfers share one progress
 * window, which begin opens and end closes, and hand their blocking network calls to its wait.
 * What is thrown between those two calls is caught and shown as a message, so the window is closed
 * after a failure as well.
 */
#include "pos/config/exchange/CatalogueTransfers.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "pos/config/exchange/CatalogueExchange.h"
#include "pos/config/exchange/ExchangeTexts.h"
#include "pos/config/exchange/TransferProgress.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "schema/CompanyFiles.h"

namespace morva::config {
namespace {

const std::string kCatalogo = "catalogo";
const std::string kRepVentas = "rep_ventas";
// Export and update share these two names, so the update asks for exactly what the export stored.
// They are lower case, unlike the local "Productos.morvaxml", which matters on a server that tells
// case apart.
const std::string kProductosRemote = "productos.morvaxml";
const std::string kProductosCompRemote = "productoscomp.morvaxml";
const std::string kVentasRemote = "Ventas.morvaxml";

std::filesystem::path fsPath(const QString& path) { return path.toStdString(); }

// The gauge of a merge runs over the lines but the last, as the window shows it.
ExchangeProgress lineGauge(TransferProgress& window) {
    // With 10 lines the gauge gets a total of 9, so the ninth line already fills it. A single line
    // gives a total of 0, which the window has to cope with. The window is captured by reference
    // and must outlive the returned function.
    return [&window](int done, int total) { window.gauge(done, total - 1); };
}

}  // namespace

// Splits the host setting at its last colon, but only when a whole number follows: "host:2121"
// gives "host" and port 2121, while "host:abc" stays whole as the host. Without a number the port
// keeps the default of ftp::Server.
ftp::Server CatalogueTransfers::server(const core::Settings& conf) {
    ftp::Server s;
    const QString host = conf.FtpHost.trimmed();
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    bool hasPort = false;
    // The colon needs at least one character before it, so a text that starts with its only colon
    // is not split.
    const int port = colon > 0 ? host.mid(colon + 1).toInt(&hasPort) : 0;
    s.host = (hasPort ? host.left(colon) : host).toStdString();
    if (hasPort) s.port = port;
    s.user = conf.FtpUsuario.toStdString();
    // Only the exact text "1" allows an unencrypted connection; an empty or different setting
    // leaves it refused.
    s.allowPlain = conf.FtpSinCifrar == QLatin1String("1");
    s.password = conf.FtpPassword.toStdString();
    return s;
}

QString CatalogueTransfers::localFile(const QString& name) const {
    return QDir(ctx_.folder().path()).filePath(name + QStringLiteral(".morvaxml"));
}

// An empty result means success; otherwise it holds the error text, which the caller has to
// report. A server without TLS also gets its own message here, before the caller's. The catches
// depend on wait passing on what the work throws.
std::optional<QString> CatalogueTransfers::connect(ftp::Client& client) {
    window_.status(texts::kConectandose);
    try {
        window_.wait([&] { client.connect(); });
    } catch (const ftp::TlsNotOffered& error) {
        ctx_.messages().show(texts::kFtpSinCifrar, core::MessageKind::Error);
        return QString::fromUtf8(error.what());
    } catch (const ftp::Error& error) {
        return QString::fromUtf8(error.what());
    }
    window_.status(texts::kConexionExitosa);
    return std::nullopt;
}

// Swallows ftp::Error only; another kind of exception still reaches the catch of the running
// transfer.
void CatalogueTransfers::removeOld(ftp::Client& client, const std::string& file) {
    try {
        window_.wait([&] { client.remove(file); });
    } catch (const ftp::Error&) {
        // Nothing to delete the first time.
    }
}

bool CatalogueTransfers::serverSetUp() {
    // Tests the host after server() has trimmed it, so a setting made of blanks counts as no
    // server.
    if (!server(ctx_.conf()).host.empty()) return true;
    ctx_.messages().show(texts::kSinServidorFtp, core::MessageKind::Warning);
    return false;
}

void CatalogueTransfers::AcExportarProdsExecute() {
    if (!serverSetUp()) return;
    window_.begin(texts::kTransportandoDatos);
    try {
        window_.status(texts::kPreparandoDatos);
        // The files are written before the connection is opened, so a failure in the database
        // leaves the server's copies untouched.
        CatalogueExchange(ctx_.cnn(), ctx_.messages())
            .writeCatalogue(ctx_.folder().path(), [this](int done, int total) { window_.gauge(done, total); });
        window_.status(texts::kDatosListos);
        ftp::Client client(server(ctx_.conf()));
        if (const std::optional<QString> failure = connect(client)) {
            ctx_.messages().showWithDetail(texts::kNoConectoServidor, *failure, core::MessageKind::Error);
        } else {
            window_.status(texts::kCambiandoDirectorio);
            // The remote names below carry no folder, so this change of directory must come before
            // the deletions and uploads.
            window_.wait([&] { client.changeDir(kCatalogo); });
            window_.status(texts::kBorrandoAnterior);
            removeOld(client, kProductosRemote);
            removeOld(client, kProductosCompRemote);
            window_.status(texts::kArchivoBorrado);
            window_.status(texts::kSubiendoDatos);
            window_.wait([&] {
                client.put(fsPath(localFile(kProductosFile)), kProductosRemote);
                client.put(fsPath(localFile(kProductosCompFile)), kProductosCompRemote);
            });
            window_.status(texts::kTransmisionTerminada);
            client.disconnect();
            ctx_.messages().show(texts::kCatalogoExitoso);
        }
    } catch (const std::exception& error) {
        ctx_.messages().show(QString::fromStdString(error.what()), core::MessageKind::Error);
    }
    // Reached after success, a refused connection or an exception alike, which keeps begin and end
    // paired.
    window_.end();
}

void CatalogueTransfers::AcActualizarProdsExecute() {
    if (!serverSetUp()) return;
    // Stands before begin and outside the try, so an exception from this call leaves with the
    // window still unopened.
    core::SessionRoutines(ctx_).RastreoDeMovimiento(texts::kActualizacionCatalogo);
    window_.begin(texts::kDescargandoDatos);
    try {
        ftp::Client client(server(ctx_.conf()));
        if (const std::optional<QString> failure = connect(client)) {
            ctx_.messages().showWithDetail(texts::kNoConectoServidor, *failure, core::MessageKind::Error);
            // Returning here skips the end at the foot of the method, so the window has to be
            // closed first.
            window_.end();
            return;
        }
        if (!client.connected()) {
            ctx_.messages().show(texts::kNoConectoFtp, core::MessageKind::Error);
            window_.end();
            return;
        }
        window_.status(texts::kCambiandoDirectorio);
        window_.wait([&] { client.changeDir(kCatalogo); });
        window_.status(texts::kBajandoDatos);
        // Both files are fetched before either is merged: if the second download fails, the
        // database has not been touched.
        window_.wait([&] {
            client.get(kProductosRemote, fsPath(localFile(kProductosFile)));
            client.get(kProductosCompRemote, fsPath(localFile(kProductosCompFile)));
        });
        window_.status(texts::kDescargaTerminada);
        client.disconnect();

        CatalogueExchange exchange(ctx_.cnn(), ctx_.messages());
        // Empties the bar before the first line of the merge reports its progress.
        window_.gauge(0, 1);
        window_.status(texts::kActualizandoDatos);
        // Products are committed one by one and kits all together afterwards, so a failure in the
        // kits leaves the merged products in place.
        exchange.mergeProducts(exchangeLines(localFile(kProductosFile)), lineGauge(window_));
        const QStringList kits = exchangeLines(localFile(kProductosCompFile));
        // The list is empty both for an empty file and for one that could not be opened; in either
        // case the existing kits stay.
        if (!kits.isEmpty()) {
            window_.gauge(0, 1);
            window_.status(texts::kActualizandoComponentes);
            exchange.mergeComponents(kits, lineGauge(window_));
        }
        ctx_.messages().show(texts::kProcesoTerminado);
    } catch (const std::exception& error) {
        ctx_.messages().show(QString::fromStdString(error.what()), core::MessageKind::Error);
    }
    window_.end();
}

void CatalogueTransfers::uploadDailySales() {
    if (!QFile::exists(QDir(ctx_.folder().path()).filePath(kActVentasFile))) return;
    window_.begin(texts::kTransportandoDatos);
    try {
        window_.status(texts::kPreparandoDatos);
        CatalogueExchange(ctx_.cnn(), ctx_.messages())
            .writeDailySales(ctx_.folder().path(), [this](int done, int total) { window_.gauge(done, total); });
        window_.status(texts::kDatosListos);
        // The branch names a folder on the server: one plain name, nothing more.
        const QString branch = ctx_.conf().ConfSucursal;
        if (!core::isPlainFileName(branch)) throw std::runtime_error("sucursal no válida");
        ftp::Client client(server(ctx_.conf()));
        // A refused connection becomes an exception here, so it ends in the same message as the
        // other failures of this upload.
        if (const std::optional<QString> failure = connect(client)) throw std::runtime_error(failure->toStdString());
        window_.status(texts::kCambiandoDirectorio);
        window_.wait([&] { client.changeDir(kRepVentas); });
        window_.status(texts::kCambiandoDirectorioSucursal);
        // The second step starts from the folder reached by the first: branch "Norte" leads to
        // "rep_ventas/Norte".
        window_.wait([&] { client.changeDir(branch.toStdString()); });
        window_.status(texts::kBorrandoAnterior);
        removeOld(client, kVentasRemote);
        window_.status(texts::kArchivoBorrado);
        window_.status(texts::kSubiendoDatos);
        window_.wait([&] { client.put(fsPath(localFile(kVentasFile)), kVentasRemote); });
        window_.status(texts::kTransmisionTerminada);
        client.disconnect();
        ctx_.messages().show(texts::kVentasExitoso);
    } catch (const std::exception& error) {
        ctx_.messages().showWithDetail(texts::kErrorSubirVentas, QString::fromUtf8(error.what()),
                                       core::MessageKind::Error);
    }
    window_.end();
}

}  // namespace morva::config
