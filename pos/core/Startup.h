#pragma once

#include <QLocale>
#include <QString>
#include <functional>

namespace morva::core {

class AppContext;

// The start-up's work before any window but the splash: prepares the program
// folder on a first start (or finishes one that stopped part-way), opens `cnn`
// and `cnn2`, checks that the machine's regional settings (`machine`) read a
// decimal point, and loads the global and local settings, reporting each
// stage through `status`. On failure, or when
// the user aborts over the regional settings, the message is shown and false
// is returned: the program ends without a login.
bool startUp(AppContext& ctx, const std::function<void(const QString&)>& status,
             const QLocale& machine = QLocale::system());

// Whether the regional settings read "1.25" as one and a quarter.
bool readsDecimalPoint(const QLocale& settings);

}  // namespace morva::core
