/*
 * Maps the caller code, status and sale note to an action or a refusal text; an unknown code
 * yields neither.
 */
#include "pos/aftersales/workorders/OrderPick.h"

#include "pos/aftersales/workorders/WorkOrderTexts.h"

namespace morva::aftersales {

OrderPick decideOrderPick(int ventana, const QString& status, int nota) {
    namespace t = order_text;
    const bool terminada = status == t::kTerminada;
    switch (ventana) {
    case 1:
        return {OrderPick::Action::Open, {}};
    case 2:
        return terminada ? OrderPick{OrderPick::Action::None, t::kNoAsignar} : OrderPick{OrderPick::Action::Assign, {}};
    case 3:
        if (terminada && nota <= 0) return {OrderPick::Action::Charge, {}};
        // A finished order with note 5 is already charged; an unfinished one without a note gets
        // kNoCobrar.
        return {OrderPick::Action::None, nota >= 1 ? t::kYaCobrada : t::kNoCobrar};
    default:
        return {};
    }
}

}  // namespace morva::aftersales
