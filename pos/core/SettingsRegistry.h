#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "pos/core/Settings.h"

namespace morva {
class SecretBox;
}

namespace morva::core {

// Global rows live in the company database, local rows in the per-machine one.
enum class SettingScope { Global, Local };

// How a stored text becomes the field's value. A value that does not convert
// to the field's type leaves the field as it was, unless the rule says more.
enum class SettingRule {
    Value,             // converted to the field's type
    WhenNotEmpty,      // an empty value leaves the field as it was
    EmptyGives,        // an empty value gives `fallback`
    EmptyOrZeroGives,  // an empty value or "0" gives `fallback`
    BadGives,          // a value that does not convert gives `fallback`
    OnlyFour,          // only the value 4 counts; it also sets DecimalesMoneda
    Picture,           // when not empty: the path, and the picture loaded from it
    PictureLeft,       // when not empty: the picture's left position, which replaces centring
    OpaqueUnlessSi,    // when not empty: opaque unless the value is exactly "Si"
    Secret,            // text sealed at rest, opened with the installation key
};

struct SettingDef {
    int id;
    SettingScope scope;
    SettingRule rule;
    QString field;
    std::variant<int Settings::*, double Settings::*, QString Settings::*, bool Settings::*> target;
    QString fallback;
};

// Every loaded setting, in table order.
const QList<SettingDef>& settingsRegistry();
// The setting with this identifier in this scope, or nullptr.
const SettingDef* findSetting(int id, SettingScope scope);

// Applies one stored value to its field by the setting's rule. `secrets` opens
// sealed values; without it a sealed value leaves the field as it was.
void applySetting(const SettingDef& def, const QString& valor, Settings& settings, const SecretBox* secrets);

}  // namespace morva::core
