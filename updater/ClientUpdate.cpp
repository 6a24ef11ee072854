/*
 * Updates the files of a client machine by walking a table of version blocks. clientBlocks gives
 * each block the highest installed version it serves and its actions; updateClientMachine reads
 * the installed version, skips the blocks that lie below it and runs the others in table order.
 * Messages and report copies go through the StepFrame. The new version is written by the last
 * action of the table, after the copies and the final program swap.
 */
#include "updater/ClientUpdate.h"

#include "schema/DatabaseOpening.h"
#include "schema/ProgramFolderPath.h"
#include "updater/ProgramSwap.h"
#include "updater/VersionChain.h"
#include "updater/Versions.h"

namespace morva::updater {
namespace {

// The kind decides which other fields count: a swap reads only swapWhen, and the library copy and
// the version row read none of them.
struct ClientAction {
    enum class Kind { Announce, Report, Library, Swap, VersionRow };
    Kind kind;
    QString name;               // the status of an announcement, the template of a copy
    QString text;               // the log text of an announcement, the label of a copy
    QStringList swapWhen = {};  // a swap only for these installed versions; empty: always
};

// A block runs when the installed version ranks at or below top, so an older machine also runs the
// blocks of the versions that followed.
struct ClientBlock {
    QString top;
    QList<ClientAction> actions;
};

using K = ClientAction::Kind;

ClientAction announce(const char* status, const char* logText) {
    return {K::Announce, QString::fromUtf8(status), QString::fromUtf8(logText)};
}
ClientAction addingFiles() { return announce("Agregando archivos nuevos...", " - Agregando archivos nuevos"); }
// Kind A copies name the template, kind B add a version; kind C name nothing.
ClientAction named(const char* name, const char* suffix = "") {
    // The suffix affects only the label: named("TopVentas.fr3", " V.5.1.1") copies the template
    // TopVentas.fr3 and labels it "TopVentas.fr3 V.5.1.1".
    return {K::Report, QString::fromUtf8(name), QString::fromUtf8(name) + QString::fromUtf8(suffix)};
}
// The empty text is a signal: updateClientMachine takes it as a report without a label and picks
// CopyTexts::unnamedReport().
ClientAction unnamed(const char* name) { return {K::Report, QString::fromUtf8(name), QString()}; }
ClientAction swapWhen(QStringList versions) { return {K::Swap, {}, {}, std::move(versions)}; }
// The swap is tied to the version the machine started from, not to the block being run. A machine
// at 5.3 that goes on through the 5.3.1 block makes the announcement there but does not swap
// again.
ClientBlock swapOnly(const char* version) {
    return {QString::fromUtf8(version), {addingFiles(), swapWhen({QString::fromUtf8(version)})}};
}

// Actions run exactly in the order written here. A new block needs a top that versionRank knows:
// an unknown one ranks below zero, and the block would be skipped on every machine. The empty swap
// list in the last block makes that swap run whatever version was installed.
const QList<ClientBlock>& clientBlocks() {
    static const QList<ClientBlock> blocks = {
        {"2",
         {announce("Iniciando actualización a 5.1 ...", " - Iniciando actualización a 5.1"), addingFiles(),
          named("EgrIngIVA.fr3"), named("GananciasXVendedor.fr3"), named("TopVentas.fr3"), named("VentasCobranza.fr3"),
          announce("Terminó el Agregado de archivos nuevos...", " - Terminó el Agregado de archivos nuevos")}},
        {"5.1",
         {announce("Iniciando actualización a 5.1.1 ...", " - Iniciando actualización a 5.1.1"), addingFiles(),
          named("TopVentas.fr3", " V.5.1.1"), named("Dummy.fr3", " V.5.1.1"),
          announce("Terminó el Agregado de archivos nuevos de la version 5.1.1...",
                   " - Terminó el Agregado de archivos nuevos de la version 5.1.1 ")}},
        {"0",
         {addingFiles(), swapWhen({"0", "5.1.1"}), named("DesgloseIVA.fr3", " V.5.2"),
          named("DesgloseIVAPorProducto.fr3", " V.5.2")}},
        swapOnly("5.2"),
        swapOnly("5.3"),
        swapOnly("5.3.1"),
        swapOnly("5.3.2"),
        swapOnly("5.3.3"),
        {"5.3.4", {addingFiles(), named("DatosExtras.fr3"), swapWhen({"5.3.4"})}},
        {"5.4", {addingFiles(), unnamed("ValeCambio.fr3"), swapWhen({"5.4"})}},
        swapOnly("5.4.1"),
        {"5.4.2", {addingFiles(), unnamed("SeguimientoCredito.fr3"), swapWhen({"5.4.2"})}},
        {"5.5.1", {addingFiles(), unnamed("SeguimientoNota.fr3"), unnamed("Diario.fr3")}},
        {"5.5.2", {addingFiles(), unnamed("VentasXVendedorOrden2.fr3")}},
        {"5.8", {addingFiles(), unnamed("ComprobanteEntrega.fr3")}},
        {"5.10", {unnamed("OrdenDeTrabajo.fr3")}},
        {"5.11.2", {unnamed("AjustesPorFecha.fr3"), unnamed("HistorialClientes.fr3"), {K::Library, {}, {}}}},
        {"5.13", {unnamed("DetallesNotas.fr3"), unnamed("Diario.fr3"), unnamed("EstadoDeCuentaSinDetalle.fr3")}},
        {"5.13.15", {unnamed("CFDI33.fr3")}},
        {"5.14.1", {swapWhen({}), {K::VersionRow, {}, {}}}},
    };
    return blocks;
}

}  // namespace

void updateClientMachine(StepFrame& frame) {
    // The per-machine database stays open for the whole run, because the version row is written
    // through the same connection at the end.
    const auto machine = core::openEmbeddedFile(frame.programFile(core::kMachineDatabaseFile));
    const QString version = installedVersion(*machine);
    // An up-to-date machine leaves here, before any file is touched, with one status and one log
    // line.
    if (version == kUpToDateVersion) {
        frame.status(
            QStringLiteral("La base de datos ya se encuentra actualizada, no se realizó movimiento alguno..."));
        frame.logLine(
            QStringLiteral(" - La base de datos ya se encuentra actualizada, no se realizó movimiento alguno"));
        return;
    }
    const int rank = versionRank(version);
    // An unknown version has to end the run here: its negative rank is not above that of any known
    // block, so the loop would otherwise run all of them.
    if (rank < 0)
        frame.stop(true, kUnknownVersionMessage, QStringLiteral("La Actualización fue detenida!"),
                   QStringLiteral(" - Error! La Actualización fue detenida, no se reconoce la versión del producto"));
    const QString reports = frame.programFile(QStringLiteral("Reportes"));
    for (const ClientBlock& block : clientBlocks()) {
        // With an installed rank of 7, blocks ranked 0 to 6 are skipped and those from 7 upwards
        // run, the machine's own version included.
        if (rank > versionRank(block.top)) continue;
        for (const ClientAction& action : block.actions) {
            switch (action.kind) {
            case K::Announce:
                frame.announce(action.name, action.text);
                break;
            case K::Report:
                frame.copyReport(action.name, reports,
                                 action.text.isEmpty() ? CopyTexts::unnamedReport() : CopyTexts::report(action.text));
                break;
            case K::Library:
                frame.copyLibrary(CopyTexts::library(QStringLiteral("Fiscora.dll copiado correctamente...")));
                break;
            case K::Swap:
                // The version compared is the one read at the start; it does not change as blocks
                // complete.
                if (action.swapWhen.isEmpty() || action.swapWhen.contains(version)) swapProgram(frame);
                break;
            case K::VersionRow:
                // In its block this follows the swap, so the machine is not marked as updated
                // until swapProgram has returned.
                writeInstalledVersion(*machine, kVersionActualizacion);
                frame.advance();
                break;
            }
        }
    }
}

}  // namespace morva::updater
