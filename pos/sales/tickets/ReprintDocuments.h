#pragma once

#include <QString>

#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

inline const QString kNoReimprimible = QStringLiteral(
    " Para reimprimir un cambio, por favor dirígite a cambios de mercancía, gracias!");

// Prints stored documents again with the workstation's usual print settings.
// Printing never changes a stored document; faults are shown.
class Reprint {
public:
    explicit Reprint(const TicketContext& context) : context_(context) {}

    // A cash, credit or layaway note (0: none selected). A note without
    // lines or with a negative total shows kNoReimprimible. False when
    // nothing was printed for that reason or a fault.
    bool note(int nota);
    bool remission(int remision);
    bool transfer(int traspaso);
    bool withdrawal(int id);

private:
    template <class Work>
    bool guarded(Work&& work);

    const TicketContext context_;  // a copy: callers often pass a temporary
};

}  // namespace morva::sales
