#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "pos/core/SettingsRegistry.h"

namespace morva::core {
class AppContext;
}

namespace morva::config {

// The pages shown during this opening of the screen; each one lets "Aceptar"
// write its rows. Never cleared while the screen lives.
struct ShownPages {
    bool ChangeDatosEmpresa = false;
    bool ChangeCaja = false;  // "Pantallas" or "Etiquetas EAN13"
    bool ChangeUsuarios = false;
    bool ChangeTicket = false;
    bool ChangeInventarios = false;
};

// The values of the screen's controls, by setting row.
struct SettingEdits {
    QHash<int, QString> global;
    QHash<int, QString> local;
    QHash<int, QString>& of(core::SettingScope scope) { return scope == core::SettingScope::Global ? global : local; }
    const QHash<int, QString>& of(core::SettingScope scope) const {
        return scope == core::SettingScope::Global ? global : local;
    }
};

// Whether "Aceptar" writes row `id` of `scope` after the pages shown.
bool isDue(int id, core::SettingScope scope, const ShownPages& shown);

// The "Aceptar" walk: every existing settings row that is due and has a
// value in `edits` is rewritten, in Id order, and its field of ctx.conf takes
// the value. Each database is written in one transaction and its fields are
// assigned once it is committed. Returns the message of a failure (a value
// that is no whole number, a database error); nothing of that database is
// written then.
std::optional<QString> saveSettings(core::AppContext& ctx, const SettingEdits& edits, const ShownPages& shown);

// The field of setting `id` as the screen shows it: whole numbers and texts
// as they stand, other numbers in their shortest text.
QString settingText(const core::Settings& conf, int id, core::SettingScope scope);

}  // namespace morva::config
