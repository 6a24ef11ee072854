#include "pos/aftersales/credit/CreditService.h"
#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/DbError.h"

// Payments from a text file, one "Abonar" per line.
namespace morva::aftersales {

int CreditService::loadFile(const QList<FilePayment>& lines, const PaymentInput& base,
                            const std::function<void(int)>& progress) {
    int done = 0;
    int shown = 0;
    try {
        for (const FilePayment& line : lines) {
            PaymentInput input = base;
            input.todos = false;
            input.fromFile = true;
            input.amount = line.amount;
            input.fecha = line.fecha;
            input.selected.clear();
            input.focused.reset();
            bool isNumber = false;
            const int cliente = line.cliente.toInt(&isNumber);
            input.cliente = isNumber && customer(cliente) ? cliente : 0;
            if (input.cliente == 0) messages().show(credit_text::clienteNoEncontrado(line.cliente));
            else {
                shown = cliente;
                if (input.seleccionadas) {
                    // The list is shown again for the customer: its first row
                    // has the focus, and the selected-notes rule pays that row.
                    const QList<CreditRow> open = rows(CreditList::Open, cliente);
                    if (!open.isEmpty()) input.focused = open.first();
                }
            }
            Abonar(input);
            if (progress) progress(++done);
        }
    } catch (const db::DbError&) {
        // The lines before stay paid, each in its own transaction.
        messages().show(credit_text::kErrorCarga, core::MessageKind::Error);
    }
    return shown;
}

}  // namespace morva::aftersales
