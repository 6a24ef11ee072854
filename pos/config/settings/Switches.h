#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "pos/core/Settings.h"
#include "pos/core/SettingsRegistry.h"

namespace morva::core {
class AppContext;
}

namespace morva::config {

// Where a switch box stands on the screen.
enum class SwitchGroup { Caja, Cobro, Limites, Clientes, Ventas, InventarioFisico, Catalogo, Cambios, Ean13 };

// A yes/no setting written when its box is clicked.
struct SwitchDef {
    using Field = std::variant<int core::Settings::*, QString core::Settings::*>;
    SwitchDef(QString box, QString text, int row, core::SettingScope where, SwitchGroup place, Field value,
              QString counterColumn = {}, QString table = {})
        : objectName(std::move(box)),
          caption(std::move(text)),
          id(row),
          scope(where),
          group(place),
          field(value),
          counter(std::move(counterColumn)),
          numberedTable(std::move(table)) {}

    QString objectName;
    QString caption;
    int id;
    core::SettingScope scope;
    SwitchGroup group;
    Field field;
    // Clearing it turns manual numbering off: the counter of tbl_app_consecutivos
    // restarts after the highest Id of the numbered table.
    QString counter;
    QString numberedTable;
};

const QList<SwitchDef>& switchTable();
const SwitchDef* findSwitch(const QString& objectName);

// Whether the switch's field is on: 1, or the text "1".
bool switchIsOn(const core::Settings& conf, const SwitchDef& def);

// Writes the switch's row ("1" or "0"), restarts its counter when cleared,
// and sets its field. Throws db::DbError; the field is then unchanged.
void writeSwitch(core::AppContext& ctx, const SwitchDef& def, bool on);

}  // namespace morva::config
