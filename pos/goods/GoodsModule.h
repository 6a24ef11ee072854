#pragma once

#include <QString>

#include "pos/core/Neighbours.h"

namespace morva::core {
class AppContext;
class ModuleRegistry;
}  // namespace morva::core

namespace morva::goods {

// Registers the catalogue module: its screens under the names the ribbon's
// actions use and the catalogue service of the other modules.
void registerGoodsModule(core::ModuleRegistry& modules);

// What the rest of the program uses of the catalogue: the product picture
// window, opened as a child window of the main window.
class GoodsCatalogue : public core::Catalogue {
public:
    explicit GoodsCatalogue(core::AppContext& ctx) : ctx_(ctx) {}
    void showProductPicture(const QString& file) override;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
