#include "pos/core/LongLivedDialogs.h"

#include <stdexcept>

#include "pos/core/AppContext.h"

namespace morva::core {

LongLivedDialogs::~LongLivedDialogs() {
    // Latest first: a dialog may refer to one made before it.
    while (!made_.empty()) made_.pop_back();
}

void LongLivedDialogs::requireConnection() const {
    if (!ctx_.hasCnn()) throw std::logic_error("a long-lived dialog was asked for before the database was open");
}

}  // namespace morva::core
