#pragma once

#include <QString>

namespace morva::aftersales {

// What the order search does with the chosen order, by its caller code
// `ventana`: 1 the order window, 2 the sales screen's "Asignar Orden de
// Trabajo", 3 its "Abrir Orden  de Trabajo".
struct OrderPick {
    enum class Action { None, Open, Assign, Charge };
    Action action = Action::None;
    QString refusal;  // shown when the order is refused; the dialog stays open
};

OrderPick decideOrderPick(int ventana, const QString& status, int nota);

}  // namespace morva::aftersales
