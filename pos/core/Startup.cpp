#include "pos/core/Startup.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <system_error>

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/FirstStart.h"
#include "pos/core/MessageService.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/SettingsLoader.h"
#include "pos/core/StartupFiles.h"
#include "pos/core/StartupLog.h"
#include "schema/Clock.h"
#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"

namespace morva::core {
namespace {

// The message says what failed; its cause goes behind the box's details and
// into Arranque.log.
bool fail(AppContext& ctx, const QString& text, const std::exception& cause) {
    const QString detail = QString::fromUtf8(cause.what());
    logStartupFailure(ctx.folder().path(), ctx.clock().now(), text, detail);
    ctx.messages().showWithDetail(text, detail, MessageKind::Error);
    return false;
}

bool refuseUnwritable(AppContext& ctx, const QString& file) {
    return fail(ctx, texts::noSePuedeEscribir(QDir::toNativeSeparators(file)), std::runtime_error(file.toStdString()));
}

// The start-up message, and a second line when the file is there but damaged.
QString withDamagedFile(const QString& message, const QString& file) {
    if (!damagedDatabaseFile(file)) return message;
    return message + QLatin1Char('\n') + texts::archivoDanado(QDir::toNativeSeparators(file));
}

// The system's reason, as the owner of the machine reads it; `noPermission`
// says what was not allowed.
QString systemReason(std::error_code reason, const QString& noPermission) {
    switch (static_cast<std::errc>(reason.value())) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return noPermission;
    case std::errc::read_only_file_system:
        return texts::kDiscoSoloLectura;
    case std::errc::no_space_on_device:
        return texts::kDiscoLleno;
    case std::errc::filename_too_long:
        return texts::kNombreLargo;
    default:
        return texts::kSistemaNoPermite;
    }
}

QString folderReason(const FolderNotCreated& error) {
    // The system finds no folder there, only a file of that name.
    if (QFileInfo(error.folder()).exists() && !QFileInfo(error.folder()).isDir()) return texts::kArchivoConEseNombre;
    switch (static_cast<std::errc>(error.reason().value())) {
    case std::errc::file_exists:
        return texts::kArchivoConEseNombre;
    case std::errc::not_a_directory:
        return texts::kRutaConArchivo;
    default:
        return systemReason(error.reason(), texts::kSinPermiso);
    }
}

// The database message, and a second line naming the folder and why.
bool refuseFolder(AppContext& ctx, const FolderNotCreated& error) {
    return fail(ctx,
                texts::kBaseInaccesible + QLatin1Char('\n') +
                    texts::carpetaNoCreada(QDir::toNativeSeparators(error.folder()), folderReason(error)),
                error);
}

// The database message, and a second line: the damaged file it kept, or the
// folder it could not fill and why.
bool refuseFirstStart(AppContext& ctx, const FirstStartFailed& error) {
    const QString line = error.damagedFile().isEmpty()
                             ? texts::carpetaNoPreparada(QDir::toNativeSeparators(ctx.folder().path()),
                                                         systemReason(error.reason(), texts::kSinPermisoEscribir))
                             : texts::archivoDanado(QDir::toNativeSeparators(error.damagedFile()));
    return fail(ctx, texts::kBaseInaccesible + QLatin1Char('\n') + line, error);
}

// The main company's file of the embedded engine, as BaseDeDatos.ini names it.
QString mainEmbeddedFile(const AppContext& ctx) {
    if (ctx.session().RutaServer().isEmpty() ||
        DatabaseIni{{}, ctx.session().RutaServer(), ctx.session().TipoConn(), {}}.serverEngine())
        return {};
    return QDir(ctx.session().RutaServer()).filePath(kMainDatabaseFile);
}

}  // namespace

bool readsDecimalPoint(const QLocale& settings) {
    bool read = false;
    const double value = settings.toDouble(QStringLiteral("1.25"), &read);
    return read && value == 1.25;
}

bool startUp(AppContext& ctx, const std::function<void(const QString&)>& status, const QLocale& machine) {
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };
    say(QStringLiteral("Realizando Conexión con la base de datos..."));
    try {
        if (ctx.folder().isFirstStart()) runFirstStart(ctx.folder());
        ctx.openMainDatabase();
    } catch (const FolderNotCreated& error) {
        return refuseFolder(ctx, error);
    } catch (const FirstStartFailed& error) {
        return refuseFirstStart(ctx, error);
    } catch (const std::exception& error) {
        if (const QString unwritable = firstUnwritableFile({mainEmbeddedFile(ctx)}); !unwritable.isEmpty())
            return refuseUnwritable(ctx, unwritable);
        return fail(ctx, withDamagedFile(texts::kBaseInaccesible, mainEmbeddedFile(ctx)), error);
    }
    ctx.session().useMainCompany();
    // A file the program writes that cannot be written would fail later, in
    // the middle of a sale: the program does not start.
    if (const QString unwritable = firstUnwritableFile(
            {mainEmbeddedFile(ctx), ctx.folder().machineDatabase(), startupLogFile(ctx.folder().path())});
        !unwritable.isEmpty())
        return refuseUnwritable(ctx, unwritable);
    try {
        ctx.folder().createRestoreFolder();
    } catch (const FolderNotCreated& error) {
        return refuseFolder(ctx, error);
    }
    try {
        // Only a first start makes it: a missing one is a damaged installation,
        // not a reason to print and weigh with defaults.
        ctx.openMachineDatabase();
    } catch (const std::exception& error) {
        return fail(ctx, withDamagedFile(texts::kConfiguracionInaccesible, ctx.folder().machineDatabase()), error);
    }
    // The machine's own settings are judged, not the program's Spanish.
    if (!readsDecimalPoint(machine) && !ctx.messages().ignoreWarning(texts::kConfiguracionRegional)) return false;
    say(QStringLiteral("Cargando configuraciones globales del sistema..."));
    try {
        CargarConf(ctx.cnn(), ctx.conf(), ctx.installation().secrets());
    } catch (const std::exception& error) {
        return fail(ctx, texts::kBaseInaccesible, error);
    }
    say(QStringLiteral("Cargando configuraciones locales del sistema..."));
    try {
        CargarConfLocal(ctx.cnn2(), ctx.conf(), ctx.installation().secrets());
    } catch (const std::exception& error) {
        return fail(ctx, texts::kConfiguracionInaccesible, error);
    }
    return true;
}

}  // namespace morva::core
