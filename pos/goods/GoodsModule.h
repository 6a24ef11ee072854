#pragma once

#include <QString>

#include "pos/core/Neighbours.h"

class QWidget;

namespace morva::core {
class ScreenCatalog;
}

namespace morva::goods {

// Registers the catalogue screens under the names the ribbon's actions use.
void registerGoodsScreens(core::ScreenCatalog& screens);

// What the rest of the program uses of the catalogue: the product picture
// window, opened in the MDI area it is given.
class GoodsCatalogue : public core::Catalogue {
public:
    explicit GoodsCatalogue(QWidget* mdiArea) : area_(mdiArea) {}
    void showProductPicture(const QString& file) override;

private:
    QWidget* area_;
};

}  // namespace morva::goods
