#include "pos/core/Startup.h"

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsLoader.h"
#include "pos/core/StartupLog.h"
#include "schema/Clock.h"

namespace morva::core {
namespace {

// The message says what failed; its cause goes behind the box's details and
// into Arranque.log.
bool fail(AppContext& ctx, const QString& text, const std::exception& cause) {
    const QString detail = QString::fromUtf8(cause.what());
    logStartupFailure(ctx.folder.path(), ctx.clock.now(), text, detail);
    ctx.messages.showWithDetail(text, detail, MessageKind::Error);
    return false;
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
        if (ctx.folder.isFirstStart()) ctx.folder.createFirstStart();
        ctx.openMainDatabase();
    } catch (const std::exception& error) {
        return fail(ctx, texts::kBaseInaccesible, error);
    }
    ctx.useMainCompany();
    try {
        // Only a first start makes it: a missing one is a damaged installation,
        // not a reason to print and weigh with defaults.
        ctx.openMachineDatabase();
    } catch (const std::exception& error) {
        return fail(ctx, texts::kConfiguracionInaccesible, error);
    }
    // The machine's own settings are judged, not the program's Spanish.
    if (!readsDecimalPoint(machine) && !ctx.messages.ignoreWarning(texts::kConfiguracionRegional)) return false;
    say(QStringLiteral("Cargando configuraciones globales del sistema..."));
    try {
        CargarConf(*ctx.cnn, ctx.conf, ctx.installation.secrets());
    } catch (const std::exception& error) {
        return fail(ctx, texts::kBaseInaccesible, error);
    }
    say(QStringLiteral("Cargando configuraciones locales del sistema..."));
    try {
        CargarConfLocal(*ctx.cnn2, ctx.conf, ctx.installation.secrets());
    } catch (const std::exception& error) {
        return fail(ctx, texts::kConfiguracionInaccesible, error);
    }
    return true;
}

}  // namespace morva::core
