#pragma once

#include <QString>

class QWidget;

namespace morva::test {

// Keeps a picture of `window` as drawn now, as "<name>.png" in the folder
// that MORVA_SHOTS names, for a person to look at; no test reads it. Without
// MORVA_SHOTS nothing is written.
void keepShot(QWidget& window, const QString& name);

}  // namespace morva::test
