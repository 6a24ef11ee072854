#pragma once

#include <QString>

namespace morva::report {

// Where the templates shipped with the program are: a "templates" folder next
// to the executable, else the source tree's templates/.
QString shippedTemplatesFolder();

// Copies every shipped template that `reportsFolder` lacks into it; a
// company's own edited copies are never overwritten.
void copyShippedTemplates(const QString& reportsFolder);

}  // namespace morva::report
