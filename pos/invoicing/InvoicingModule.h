#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::invoicing {

// Registers the invoicing module: the invoice screen ("TFrmFacturacion") and
// the Invoicing service the sales screen hands its invoiced sales to.
void registerInvoicingModule(core::ModuleRegistry& modules);

}  // namespace morva::invoicing
