/*
 * Fills the settings fields by walking a settings table: a row whose identifier is registered for
 * the scope goes through that setting's rule, and other rows are passed over. The local load then
 * runs the registered settings that had no row through the same rules with their shipped values.
 */
#include "pos/core/SettingsLoader.h"

#include <QSet>

#include "pos/core/SettingsRegistry.h"
#include "pos/core/ShippedSettings.h"
#include "pos/domain/SettingRows.h"

namespace morva::core {
namespace {

// Applies every row of one scope; returns the identifiers found.
QSet<int> walk(db::Database& db, SettingScope scope, Settings& settings, const SecretBox* secrets) {
    QSet<int> seen;
    for (const auto& [id, valor] : domain::SettingRows(db).rows()) {
        if (const SettingDef* def = findSetting(id, scope)) {
            applySetting(*def, valor, settings, secrets);
            // Marked even when the rule refused the value, so a row with unusable text is not
            // replaced by the shipped value afterwards.
            seen.insert(id);
        }
    }
    return seen;
}

}  // namespace

void CargarConf(db::Database& cnn, Settings& settings, const SecretBox* secrets) {
    walk(cnn, SettingScope::Global, settings, secrets);
}

void CargarConfLocal(db::Database& cnn2, Settings& settings, const SecretBox* secrets) {
    const QSet<int> seen = walk(cnn2, SettingScope::Local, settings, secrets);
    for (const SettingDef& def : settingsRegistry())
        if (def.scope == SettingScope::Local && !seen.contains(def.id))
            applySetting(def, shippedSettingValue(def.id), settings, secrets);
}

}  // namespace morva::core
