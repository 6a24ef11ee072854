#pragma once

// The permission modules that screens test (Tbl_App_Modulos ids), each named
// once. The warehouse and price-level families are computed by Permissions.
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

// Cancellations of sales (the window's gate is kCancellations).
inline constexpr int kReturnProducts = 139;
inline constexpr int kCancelWholeSale = 191;
inline constexpr int kCancelRemission = 192;
inline constexpr int kDeleteSales = 339;
inline constexpr int kCancelWithdrawal = 356;

// Customers.
inline constexpr int kCustomerAdd = 21;
inline constexpr int kCustomerModify = 22;
inline constexpr int kCustomerDelete = 23;
inline constexpr int kCustomerHistory = 194;

// Invoicing.
inline constexpr int kInvoiceIssue = 12;
inline constexpr int kInvoiceCancel = 13;

// Purchases and stock.
inline constexpr int kPurchaseReprint = 42;
inline constexpr int kPurchaseCancellation = 43;
inline constexpr int kProductNew = 46;
inline constexpr int kProductDelete = 47;
inline constexpr int kProductModify = 48;
inline constexpr int kProductStock = 157;
inline constexpr int kCountStockAndCost = 309;
inline constexpr int kCountProcess = 310;
inline constexpr int kCountSave = 311;
inline constexpr int kCountOpen = 312;
inline constexpr int kCountHistory = 314;

// Finance: liabilities and accounts payable.
inline constexpr int kLiabilitiesView = 57;
inline constexpr int kLiabilityMoves = 58;
inline constexpr int kSupplierStatement = 60;
inline constexpr int kSupplierPayment = 61;
inline constexpr int kSupplierPaymentCancel = 62;
inline constexpr int kPayablesHistory = 63;

// Top-up and bill-payment settings.
inline constexpr int kTopUpGeneral = 322;
inline constexpr int kTopUpSwitch = 323;
inline constexpr int kTopUpCredentials = 324;
inline constexpr int kTopUpCashierCode = 325;
inline constexpr int kTopUpCatalogue = 326;
inline constexpr int kTopUpBalancesTab = 327;
inline constexpr int kTopUpBalances = 328;
inline constexpr int kTopUpSend = 329;
inline constexpr int kTopUpHistoryTab = 330;
inline constexpr int kTopUpRetry = 331;
inline constexpr int kTopUpQueriesTab = 332;
inline constexpr int kTopUpExtrasTab = 333;

}  // namespace morva::core::permission
