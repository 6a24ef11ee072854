#pragma once

#include <QString>

namespace morva::updater::test {

// A small SAT catalogue file as the package carries it: 4 classes, 5 product
// and service keys, 3 units (1 "H87", 2 "KGM", 3 "E48").
void writeSatCatalogueFile(const QString& path);

}  // namespace morva::updater::test
