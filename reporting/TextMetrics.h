#pragma once

#include <QFont>
#include <QString>

#include "reporting/Template.h"

namespace morva::report {

// The font a back-end draws `spec` with.
QFont qtFont(const FontSpec& spec);

// Height in millimetres of `text` wrapped at `width` millimetres, measured
// at a fixed high resolution so that every back-end agrees with the layout.
double wrappedHeight(const FontSpec& font, double width, const QString& text);

}  // namespace morva::report
