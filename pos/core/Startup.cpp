#include "pos/core/Startup.h"

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "schema/DatabaseIni.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsLoader.h"

namespace morva::core {
namespace {

bool fail(AppContext& ctx, const QString& text) {
    ctx.messages.show(text, MessageKind::Error);
    return false;
}

}  // namespace

bool startUp(AppContext& ctx, const std::function<void(const QString&)>& status) {
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };
    say(QStringLiteral("Realizando Conexión con la base de datos..."));
    try {
        if (ctx.folder.isFirstStart()) ctx.folder.createFirstStart();
        ctx.openMainDatabase();
    } catch (const std::exception&) {
        return fail(ctx, texts::kBaseInaccesible);
    }
    ctx.useMainCompany();
    try {
        ctx.folder.ensureMachineDatabase();
        ctx.openMachineDatabase();
    } catch (const std::exception&) {
        return fail(ctx, texts::kConfiguracionInaccesible);
    }
    say(QStringLiteral("Cargando configuraciones globales del sistema..."));
    try {
        CargarConf(*ctx.cnn, ctx.conf, ctx.installation.secrets());
    } catch (const std::exception&) {
        return fail(ctx, texts::kBaseInaccesible);
    }
    say(QStringLiteral("Cargando configuraciones locales del sistema..."));
    try {
        CargarConfLocal(*ctx.cnn2, ctx.conf, ctx.installation.secrets());
    } catch (const std::exception&) {
        return fail(ctx, texts::kConfiguracionInaccesible);
    }
    return true;
}

}  // namespace morva::core
