#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

inline const QString kRetiroIncompleto = QStringLiteral(
    "Por favor asegurate de que has capturado la cantidad, el responsable y que has seleccionado un motivo, "
    "gracias!");

// What the cashier typed in "Retiro de Efectivo".
struct WithdrawalInput {
    QString cantidad;      // as typed; "." separates the decimals
    bool dolares = false;  // "Dólares" instead of "Pesos"
    QString responsable;
    int motivo = 0;  // the reason's Id in tbl_app_CategoriasFinanzas, 0 when none is chosen
};

// Cash taken out of the drawer: stored with its reason, the user's running
// cash lowered, optionally booked as an expense, and its receipt printed.
class Withdrawals {
public:
    explicit Withdrawals(const TicketContext& context) : context_(context) {}

    // The reasons by name: (Id, Categoria).
    QList<QPair<int, QString>> reasons();

    // "Aceptar": the new withdrawal's Id, or nothing when the input is
    // incomplete (after the message) or the database failed (after its
    // text; then nothing is stored). The receipt follows; a printing fault
    // is shown and the withdrawal stays. `checaEfectivo` then lets the sales
    // screen check its cash limit again.
    std::optional<int> accept(const WithdrawalInput& input, const std::function<void()>& checaEfectivo = {});

    // Whether the amount box takes `text`: digits and at most one ".".
    static bool amountTextAllowed(const QString& text);

private:
    const TicketContext context_;  // a copy: callers often pass a temporary
};

}  // namespace morva::sales
