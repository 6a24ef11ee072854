/*
 * Runs the update from start to end and turns each way it can finish into a Result. run() takes
 * the program lock, then upgrades the companies or the client machine, and finishes with the log
 * and the success page. On the main machine the company list is read first; each company is then
 * opened, taken through the step chain and, if steps were applied, given the new program and
 * version row. The StepFrame is shared by all companies, so they write to one log and one progress
 * bar. A stop at one company leaves the later ones untouched.
 */
#include "updater/UpdateDriver.h"

#include <QDir>

#include "common/IniFile.h"
#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"
#include "schema/Installation.h"
#include "schema/ProgramFolderPath.h"
#include "updater/ClientUpdate.h"
#include "updater/ProgramInUse.h"
#include "updater/ProgramSwap.h"
#include "updater/VersionChain.h"
#include "updater/Versions.h"

namespace morva::updater {
namespace {

// The bar's share for one company: three companies give a maximum of 69.
constexpr int kProgressPerCompany = 23;

// Leaves upgradeCompanies without going through stop(): run() answers with its own Result, and
// neither a log file nor an end page follows.
struct CompanyListFault {};

QList<Company> readCompanies(db::Database& main) {
    QList<Company> companies;
    // The order matters: upgradeCompanies takes the first row as the main database.
    QSqlQuery query = main.exec(QStringLiteral("SELECT Id, Empresa, BaseDeDatos FROM Tbl_app_empresas ORDER BY Id"));
    while (query.next())
        companies.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return companies;
}

// The first row is the main database, opened as BaseDeDatos.ini says; the
// others are embedded files. Every company but the one of Id 1 keeps its
// templates in a folder named after it, so that name must pass the
// program's check before anything is done for it.
std::unique_ptr<db::Database> openCompany(const Company& company, bool first, const core::DatabaseIni& ini,
                                          core::Installation& installation) {
    // The exception is caught in upgradeCompanies, where it stops the run like a database that
    // does not open.
    if (company.id != 1 && !core::isValidCompanyName(company.empresa))
        throw core::ConnectionError(QStringLiteral("Nombre de empresa inválido: %1").arg(company.empresa));
    if (first) return core::openMainCompanyDatabase(ini, installation);
    return core::openCompanyFile(ini.RutaServerArchivos, company.baseDeDatos);
}

void finishRun(StepFrame& frame) {
    frame.announce(QStringLiteral("ACTUALIZACIÓN FINALIZADA!!"), QStringLiteral(" - ACTUALIZACIÓN FINALIZADA!!"));
    frame.saveLog();
    frame.ui().endPage(UpdateUi::EndPage::Success);
}

}  // namespace

QString supportAddress(const QString& programFolder) {
    const core::Installation installation(programFolder);
    IniFile file(installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
    const std::string address = file.readString("Actualizador", "CorreoSoporte");
    // A missing or empty setting falls back to the built-in address.
    return address.empty() ? QStringLiteral("soporte@morvalorimet.com.mx") : QString::fromStdString(address);
}

QString mainCompanyVersion(const QString& programFolder) {
    core::Installation installation(programFolder);
    const core::DatabaseIni ini = core::readDatabaseIni(QDir(programFolder).filePath(core::kDatabaseIniFile));
    // The connection lives only for this expression and is closed before the function returns.
    return installedVersion(*core::openMainCompanyDatabase(ini, installation));
}

UpdateDriver::UpdateDriver(UpdateUi& ui, const core::Clock& clock, Options options)
    : ui_(ui), clock_(clock), options_(std::move(options)) {}

UpdateDriver::Result UpdateDriver::run(bool mainMachine) {
    // Declared outside the try so that the last handler can still add to the same log and save it.
    StepFrame frame(ui_, clock_, options_.programFolder, options_.packageFolder);
    try {
        // Must stay a named variable: the lock is held until this block is left, which covers the
        // whole upgrade and finishRun.
        const auto lock = holdProgramLock(options_.programFolder);
        if (!lock)
            frame.stop(false, kProgramOpenMessage, QStringLiteral("La Actualización fue detenida!"),
                       QStringLiteral(" - Error! La Actualización fue detenida, el sistema está abierto"));
        if (mainMachine) upgradeCompanies(frame);
        else updateClientMachine(frame);
        finishRun(frame);
        return Result::Finished;
    } catch (const UpdateStopped&) {
        return Result::Stopped;
    } catch (const CompanyListFault&) {
        return Result::CompanyListFault;
    } catch (const std::exception& error) {
        // A failure outside every guard still leaves its trace.
        frame.logLine(QStringLiteral(" - Error! ") + QString::fromStdString(error.what()));
        ui_.endPage(UpdateUi::EndPage::Failure);
        try {
            frame.saveLog();
        } catch (const std::exception&) {
            // The lines were shown as they came; a log file that cannot be written adds nothing.
        }
        return Result::Stopped;
    }
}

void UpdateDriver::upgradeCompanies(StepFrame& frame) {
    core::Installation installation(options_.programFolder);
    const core::DatabaseIni ini = core::readDatabaseIni(frame.programFile(core::kDatabaseIniFile));
    QList<Company> companies;
    {
        // The inner block closes this connection before the loop opens the main database again as
        // the first company.
        const auto main = core::openMainCompanyDatabase(ini, installation);
        // The lock covers only this program folder; this finds the program connected to the server
        // from other machines.
        if (programConnected(*main))
            frame.stop(false, kProgramOpenMessage, QStringLiteral("La Actualización fue detenida!"),
                       QStringLiteral(" - Error! La Actualización fue detenida, el sistema está abierto"));
        companies = readCompanies(*main);
    }
    // Row 0 is opened as the ini says, whatever file it names, so it must really be the main
    // database. Otherwise the main database would be upgraded under another company's name.
    if (companies.isEmpty() || companies.first().baseDeDatos != core::kMainDatabaseFile) {
        ui_.message(QStringLiteral("Su base de datos tiene un detalle con la tabla de Empresas, por favor informe a %1 "
                                   "para que sea reparado y pueda realizar su actualización. Gracias!")
                        .arg(supportAddress(options_.programFolder)));
        throw CompanyListFault{};
    }
    // Needs the company count, so it comes after the list check and before the first announce that
    // moves the bar.
    frame.setProgressMaximum(kProgressPerCompany * int(companies.size()));
    for (qsizetype n = 0; n < companies.size(); ++n) {
        const Company& company = companies[n];
        frame.announce(QStringLiteral("Accesando a la base de datos de la empresa: %1...").arg(company.empresa),
                       QStringLiteral(" - Accesando a la base de datos de la empresa: %1").arg(company.empresa));
        std::unique_ptr<db::Database> db;
        try {
            db = openCompany(company, n == 0, ini, installation);
        } catch (const std::exception&) {
            // stop() does not return, so db is set from here on.
            frame.stop(false,
                       QStringLiteral("No ha sido posible accesar la base de datos por favor contacta a soporte!"),
                       QStringLiteral("Error! Accesando a la base de datos de la empresa: %1").arg(company.empresa),
                       QStringLiteral(" - Error! Accesando a la base de datos de la empresa: %1").arg(company.empresa));
        }
        frame.announce(QStringLiteral("Acceso correcto a la base de datos de la empresa: %1...").arg(company.empresa),
                       QStringLiteral(" - Acceso correcto a la base de datos de la empresa: %1").arg(company.empresa));
        switch (applyChain(frame, *db, company, options_.steps)) {
        case ChainOutcome::Applied:
            // Comes before the version row: if the swap stops the run, this database is not marked
            // as updated.
            swapProgram(frame);
            // The alignment and the version row share one transaction, with the version last, so
            // an alignment that throws leaves the new version unwritten.
            db->transaction([&] {
                if (options_.closingAlignment) options_.closingAlignment(*db);
                writeInstalledVersion(*db, kVersionActualizacion);
            });
            frame.advance();
            break;
        case ChainOutcome::UpToDate:
            // Uses status and logLine rather than announce, so the bar does not move.
            frame.status(QStringLiteral("La base de datos de la empresa: %1 ya se encuentra actualizada, no se "
                                        "realizó movimiento alguno...")
                             .arg(company.empresa));
            frame.logLine(QStringLiteral(" - La base de datos de la empresa: %1 ya se encuentra actualizada, no se "
                                         "realizó movimiento alguno")
                              .arg(company.empresa));
            break;
        case ChainOutcome::NotRecognised:
            // Empties the bar before stopping; companies finished earlier in the loop keep their
            // upgrade.
            frame.stop(
                true, kUnknownVersionMessage, QStringLiteral("La Actualización fue detenida!"),
                QStringLiteral(" - Error! La Actualización fue detenida, no se reconoce la versión del producto"));
        }
    }
}

}  // namespace morva::updater
