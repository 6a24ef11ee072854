#pragma once

#include <QString>

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::invoicing {

// BitBtn4Click of the invoice screen for the invoice `folio`, in the
// installation's invoice mode; true when its notes were freed.
bool cancelInvoiceOfScreen(core::AppContext& ctx, QWidget* screen, const QString& folio);

}  // namespace morva::invoicing
