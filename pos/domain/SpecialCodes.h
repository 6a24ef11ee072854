#pragma once

#include <QString>

// The product codes that stand for no catalogue product.
namespace morva::domain {

// A code the sales code box takes without a product: the generic product
// without IVA "0" and with IVA "00", e-wallet credit "000", and e-wallet
// credit without cost "00s" and "000s".
bool isTypedSpecialCode(const QString& code);

// A stored line without a product: "0", "00", "000" and a top-up or bill
// payment "-1". Such lines never touch stock.
bool isProductlessLine(const QString& code);

}  // namespace morva::domain
