#pragma once

#include "pos/sales/documents/DocumentLine.h"
#include "pos/sales/save/SaleSave.h"

namespace morva::sales {

// Branch transfers ("traspasos"): the sale's goods sent to another branch.
class Transfers {
public:
    explicit Transfers(DocumentContext context) : ctx_(context) {}

    // Header, lines and their stock changes as one transaction, to branch
    // `sucursal`; gives the transfer number.
    int create(const SaleInput& sale, int sucursal);

private:
    DocumentContext ctx_;
};

}  // namespace morva::sales
