/*
 * Holds the table that ties a settings row to a field and turns stored text into that field's
 * value. The loader finds a definition by identifier and scope and hands it over with the text;
 * the definition's rule then decides whether the text, the fallback or nothing reaches the field.
 * Conversion follows the field's own type, and a failed one leaves the field untouched.
 */
#include "pos/core/SettingsRegistry.h"

#include <optional>
#include <stdexcept>

#include "common/Decimal.h"
#include "common/SecretBox.h"

namespace morva::core {
namespace {

// Blanks around the number are allowed, so " 12 " gives 12, while "12.5", an empty text or a
// number too large for int gives no value.
std::optional<int> toInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Stored numbers always use "." whatever the machine's locale.
std::optional<double> toNumber(const QString& text) {
    double value = 0;
    return parseNumber(text.trimmed().toStdString(), value) ? std::optional<double>(value) : std::nullopt;
}

// Sets the field from the text; false when the text does not convert.
bool assign(const SettingDef& def, const QString& text, Settings& s) {
    // The variant holds a pointer to a member, so the branch is chosen at compile time by the
    // field's type, not by what the text looks like.
    return std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<Field, int>) {
                const auto value = toInteger(text);
                if (value) s.*member = *value;
                return value.has_value();
            } else if constexpr (std::is_same_v<Field, double>) {
                const auto value = toNumber(text);
                if (value) s.*member = *value;
                return value.has_value();
            } else if constexpr (std::is_same_v<Field, QString>) {
                s.*member = text;
                return true;
            } else {
                return false;  // yes/no fields have rules of their own
            }
        },
        def.target);
}

}  // namespace

const QList<SettingDef>& settingsRegistry() {
    // Built on the first call from the same list that declares the fields of Settings, so one
    // entry there yields both. It lives until the program ends, which keeps the pointers
    // findSetting returns valid.
    static const QList<SettingDef> registry = {
#define MORVA_REGISTER_SETTING(id, scope, type, field, rule, fallback) \
    SettingDef{id,                                                     \
               SettingScope::scope,                                    \
               SettingRule::rule,                                      \
               QStringLiteral(#field),                                 \
               &Settings::field,                                       \
               QStringLiteral(fallback)},
        MORVA_SETTINGS(MORVA_REGISTER_SETTING)
#undef MORVA_REGISTER_SETTING
    };
    return registry;
}

const SettingDef* findSetting(int id, SettingScope scope) {
    for (const SettingDef& def : settingsRegistry())
        if (def.id == id && def.scope == scope) return &def;
    return nullptr;
}

void applySetting(const SettingDef& def, const QString& valor, Settings& s, const SecretBox* secrets) {
    switch (def.rule) {
    case SettingRule::Value:
        assign(def, valor, s);
        return;
    case SettingRule::WhenNotEmpty:
        if (!valor.isEmpty()) assign(def, valor, s);
        return;
    case SettingRule::EmptyGives:
        assign(def, valor.isEmpty() ? def.fallback : valor, s);
        return;
    case SettingRule::EmptyOrZeroGives:
        // The test is on the raw text: "0" takes the fallback, "0.0" is converted as it stands.
        assign(def, valor.isEmpty() || valor == QLatin1String("0") ? def.fallback : valor, s);
        return;
    case SettingRule::BadGives:
        // An empty text does not convert to a number either, so it also ends at the fallback.
        if (!assign(def, valor, s)) assign(def, def.fallback, s);
        return;
    case SettingRule::OnlyFour:
        // With "4" both fields change; with "2" or unreadable text neither does.
        if (toInteger(valor) == 4) {
            assign(def, valor, s);
            s.DecimalesMoneda = 4;
        }
        return;
    case SettingRule::Picture:
        if (valor.isEmpty()) return;
        assign(def, valor, s);
        // The path is already stored here, even if the picture does not load.
        if (QImage picture(valor); !picture.isNull()) s.FondoImagen = picture;
        return;
    case SettingRule::PictureLeft:
        if (!valor.isEmpty() && assign(def, valor, s)) s.hasFondoLeft = true;
        return;
    case SettingRule::OpaqueUnlessSi:
        // Exactly "Si" gives false; "No" and "si" give true. std::get throws for another field
        // type, so this rule belongs to bool fields only.
        if (!valor.isEmpty()) s.*std::get<bool Settings::*>(def.target) = valor != QLatin1String("Si");
        return;
    case SettingRule::Secret:
        if (!SecretBox::isSealed(valor.toStdString())) {
            assign(def, valor, s);
        } else if (secrets) {
            try {
                assign(def, QString::fromStdString(secrets->open(valor.toStdString())), s);
            } catch (const std::runtime_error&) {
                // Sealed under another installation's key: the field keeps its value.
            }
        }
        return;
    }
}

}  // namespace morva::core
