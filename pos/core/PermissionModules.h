#pragma once

// The permission modules that screens test (Tbl_App_Modulos ids). The
// warehouse and price-level families are computed by Permissions.
namespace morva::core::permission {

// Sales screen.
inline constexpr int kReprint = 2;
inline constexpr int kCancellations = 3;
inline constexpr int kDiscounts = 4;
inline constexpr int kEditPrice = 5;
inline constexpr int kCashCut = 6;
inline constexpr int kUnlockCut = 7;
inline constexpr int kCreditSale = 8;
inline constexpr int kQuotations = 9;
inline constexpr int kWithdrawals = 10;
inline constexpr int kLayaway = 78;
inline constexpr int kBranchTransfer = 84;
inline constexpr int kCharge = 91;
inline constexpr int kQuoteFollowUp = 93;
inline constexpr int kCashTender = 98;
inline constexpr int kCardTender = 99;
inline constexpr int kChequeTender = 100;
inline constexpr int kBelowFirstPrice = 101;
inline constexpr int kBelowCost = 102;
inline constexpr int kPriceLevel = 103;
inline constexpr int kWarehouseChoice = 104;
inline constexpr int kChargeZeroTotal = 137;
inline constexpr int kCutAnyUser = 140;
inline constexpr int kRemission = 141;
inline constexpr int kChooseCustomer = 142;
inline constexpr int kRemoveLine = 143;
inline constexpr int kNoTicket = 158;
inline constexpr int kStockColumn = 159;
inline constexpr int kTaxChoice = 161;
inline constexpr int kWarehouseRestricted = 166;  // sales only from the warehouses granted
inline constexpr int kMainStoreAllowed = 187;     // with 166: the product's own stock too
inline constexpr int kWalletWithoutCost = 195;
inline constexpr int kProductSearch = 196;
inline constexpr int kCancelSale = 197;
inline constexpr int kCloseWithLines = 198;
inline constexpr int kSalesperson = 199;
inline constexpr int kByAmount = 319;
inline constexpr int kTopUps = 334;
inline constexpr int kAssignWorkOrder = 349;
inline constexpr int kOpenWorkOrder = 350;

// Layaways.
inline constexpr int kLayawayDeposit = 150;
inline constexpr int kLayawayPayOff = 151;
inline constexpr int kLayawayCancel = 152;
inline constexpr int kLayawayPaymentCancel = 153;
inline constexpr int kLayawayRemoveProduct = 193;

// Deliveries of pending goods (the receipt's template editor is kTemplateDesign).
inline constexpr int kDeliver = 336;
inline constexpr int kDeliveryHistory = 337;
inline constexpr int kDeliveryReprint = 338;

// Credit control (its prompt-payment discount is kDiscounts).
inline constexpr int kStatement = 15;
inline constexpr int kPaymentHistory = 16;
inline constexpr int kPayByAmount = 17;
inline constexpr int kPayByNote = 18;
inline constexpr int kPaymentCancellation = 19;
inline constexpr int kTemplateDesign = 90;
inline constexpr int kPaymentDate = 355;

}  // namespace morva::core::permission
