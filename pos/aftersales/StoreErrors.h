#pragma once

#include <QString>

#include "pos/core/MessageService.h"
#include "schema/DbError.h"

namespace morva::aftersales {

// Runs `work`; a store error is shown as `text` with its cause in the
// details instead of being passed over. False when the work failed.
template <class Work>
bool storedOrShown(core::MessageService& messages, const QString& text, Work&& work) {
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        messages.showWithDetail(text, QString::fromUtf8(e.what()), core::MessageKind::Error);
        return false;
    }
}

}  // namespace morva::aftersales
