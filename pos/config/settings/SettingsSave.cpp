/*
 * Moves setting values between the screen's texts, the typed fields of core::Settings and the
 * settings rows of two databases. A save runs a global pass and then a local one; each picks the
 * rows that are due, tries the conversions on a copy, writes the rows in one transaction and then
 * updates the live settings. Which rows are due depends on the pages shown, apart from a fixed set
 * of ids that is due regardless.
 */
#include "pos/config/settings/SettingsSave.h"

#include <QList>
#include <algorithm>
#include <initializer_list>

#include "common/Decimal.h"
#include "pos/config/ConfigTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/SettingsStore.h"

namespace morva::config {
namespace {

using core::SettingScope;

bool inRange(int id, int first, int last) { return id >= first && id <= last; }
bool oneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The ids in the last return are due whatever was shown: 17 goes out at each save that has a value
// for it, while 18 waits for ChangeInventarios. An id found in no branch is not written.
bool globalDue(int id, const ShownPages& shown) {
    if (inRange(id, 2, 9) || id == 15 || id == 16) return shown.ChangeDatosEmpresa;
    if (id == 18) return shown.ChangeInventarios;
    if (inRange(id, 75, 83)) return shown.ChangeCaja;
    return oneOf(id, {17, 35, 36, 37, 38, 40, 125, 165, 178, 198, 199, 200, 201, 202, 204, 205, 207}) ||
           inRange(id, 140, 146);
}

bool localDue(int id, const ShownPages& shown) {
    if (inRange(id, 25, 32) || inRange(id, 93, 99) || id == 114) return shown.ChangeCaja;
    if (inRange(id, 41, 68) || inRange(id, 102, 105) || inRange(id, 115, 118) || inRange(id, 127, 130))
        return shown.ChangeTicket;
    return oneOf(id, {106, 107, 108, 109, 110, 124, 163, 164, 167});
}

// One row to write and how its field takes the value.
struct Write {
    int id;
    QString valor;
    const core::SettingDef* def;
};

// The value as the field's type; false when a number field cannot take it.
bool assign(const core::SettingDef& def, const QString& valor, core::Settings& conf) {
    return std::visit(
        [&](auto member) {
            using Field = std::remove_cvref_t<decltype(conf.*member)>;
            if constexpr (std::is_same_v<Field, int>) {
                bool ok = false;
                // toInt needs the whole text to be a number, so "12.5" and an empty text fail and
                // the field keeps its old value.
                const int value = valor.trimmed().toInt(&ok);
                if (ok) conf.*member = value;
                return ok;
            } else if constexpr (std::is_same_v<Field, double>) {
                double value = 0;
                const bool ok = parseNumber(valor.trimmed().toStdString(), value);
                if (ok) conf.*member = value;
                return ok;
            } else if constexpr (std::is_same_v<Field, QString>) {
                conf.*member = valor;
                return true;
            } else {
                return false;
            }
        },
        def.target);
}

std::optional<QString> savePass(core::AppContext& ctx, db::Database& db, SettingScope scope,
                                const QHash<int, QString>& values, const ShownPages& shown) {
    QList<Write> writes;
    // The copy takes the trial values, so a text that does not convert ends the pass before a row
    // is written or a live setting changes.
    core::Settings probe = ctx.conf();
    for (const int id : core::settingIds(db)) {
        if (!values.contains(id) || !isDue(id, scope, shown)) continue;
        const core::SettingDef* def = core::findSetting(id, scope);
        const QString valor = values.value(id);
        if (def && !assign(*def, valor, probe)) return QString::fromUtf8(texts::kNoEntero).arg(valor);
        // A row without a SettingDef is still stored; it just has no field to update.
        writes.append({id, valor, def});
    }
    try {
        db.transaction([&] {
            for (const Write& w : writes) core::storeSetting(db, w.id, w.valor);
        });
    } catch (const db::DbError& error) {
        return error.message();
    }
    // Runs after the commit, since assigning earlier would leave the live settings ahead of the
    // database if the transaction failed. The same values already converted on the probe.
    for (const Write& w : writes)
        if (w.def) assign(*w.def, w.valor, ctx.conf());
    return std::nullopt;
}

}  // namespace

bool isDue(int id, SettingScope scope, const ShownPages& shown) {
    return scope == SettingScope::Global ? globalDue(id, shown) : localDue(id, shown);
}

std::optional<QString> saveSettings(core::AppContext& ctx, const SettingEdits& edits, const ShownPages& shown) {
    // settingIds runs outside savePass's own try, so its database errors become a message here. A
    // failed global pass stops before the local one; a failed local pass leaves the global rows
    // committed.
    try {
        if (auto failed = savePass(ctx, ctx.cnn(), SettingScope::Global, edits.global, shown)) return failed;
        return savePass(ctx, ctx.cnn2(), SettingScope::Local, edits.local, shown);
    } catch (const db::DbError& error) {
        return error.message();
    }
}

QString settingText(const core::Settings& conf, int id, SettingScope scope) {
    const core::SettingDef* def = core::findSetting(id, scope);
    if (!def) return {};
    return std::visit(
        [&](auto member) -> QString {
            using Field = std::remove_cvref_t<decltype(conf.*member)>;
            if constexpr (std::is_same_v<Field, int>) {
                return QString::number(conf.*member);
            } else if constexpr (std::is_same_v<Field, double>) {
                return QString::fromStdString(plainText(conf.*member));
            } else if constexpr (std::is_same_v<Field, QString>) {
                return conf.*member;
            } else {
                return {};
            }
        },
        def->target);
}

}  // namespace morva::config
