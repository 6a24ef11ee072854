#pragma once

#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

// Prints or previews the receipt of withdrawal `id` by the withdrawal print
// settings: "FDRetiros" (the row with its reason as `MotivoTexto`) and
// "FDDatosretiro" (company data). Faults throw.
void printWithdrawalReceipt(const TicketContext& context, int id);

}  // namespace morva::sales
