/*
 * Names the module ids that Permissions::Activado compares with the Modulo column of the user's
 * grants, so the code and the stored rows must agree on each number. The lookup is an exact match:
 * no id includes another, even where one opens a screen and others cover acts inside it. Groups
 * follow screens, not numeric order. No name here falls in 167 to 186 or 202 to 307, where
 * Permissions computes the warehouse and price-level ids; a new constant in those spans could
 * share its grant with one of them.
 */
#pragma once

// The permission modules that screens test (Tbl_App_Modulos ids), each named
// once. The warehouse and price-level families are computed by Permissions.
namespace morva::core::permission {

// Sales screen.
inline constexpr int kReprint = 2;
// Covers opening the cancellations window. What may be done there has ids of its own, from
// kReturnProducts on, and each is looked up separately.
inline constexpr int kCancellations = 3;
// Shared with the prompt-payment discount of credit control, so granting or revoking it changes
// both screens at once.
inline constexpr int kDiscounts = 4;
inline constexpr int kEditPrice = 5;
inline constexpr int kCashCut = 6;
inline constexpr int kUnlockCut = 7;
inline constexpr int kCreditSale = 8;
inline constexpr int kQuotations = 9;
inline constexpr int kWithdrawals = 10;
// Numbers stop being consecutive here. To learn whether an id is free, search the whole file: 79,
// for example, is kGoodsExchange among the ribbon gates.
inline constexpr int kLayaway = 78;
inline constexpr int kBranchTransfer = 84;
inline constexpr int kCharge = 91;
inline constexpr int kQuoteFollowUp = 93;
// The three tenders are granted one by one; a user holding 98 alone passes the test for cash and
// fails those for card and cheque.
inline constexpr int kCashTender = 98;
inline constexpr int kCardTender = 99;
inline constexpr int kChequeTender = 100;
inline constexpr int kBelowFirstPrice = 101;
// Does not imply kBelowFirstPrice. Code that needs both rights has to test 101 and 102.
inline constexpr int kBelowCost = 102;
// A single id, distinct from the per-level, per-warehouse ids that Permissions::priceLevelModule
// returns from 202 upwards.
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
// Also the number that Permissions::warehouseModule adds a position to: position 1 gives 167 and
// position 20 gives 186. Changing this constant alone would not move that family, since the
// function has its own literal 166.
inline constexpr int kWarehouseRestricted = 166;  // sales only from the warehouses granted
// First id after the warehouse family, which ends at 186. A twenty-first warehouse position would
// land on this value, so the limit of 20 in warehouseModule keeps the two apart.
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
// Separate from kRemoveLine (143), which belongs to the sales screen; holding one gives nothing in
// the other.
inline constexpr int kLayawayRemoveProduct = 193;

// Deliveries of pending goods (the receipt's template editor is kTemplateDesign).
inline constexpr int kDeliver = 336;
// With its neighbours 336 and 338 this covers acts within deliveries; the ribbon entry is tested
// through kDeliveries, 335.
inline constexpr int kDeliveryHistory = 337;
inline constexpr int kDeliveryReprint = 338;

// Credit control (its prompt-payment discount is kDiscounts).
inline constexpr int kStatement = 15;
// These ids are for use inside credit control, whose ribbon gate is kCreditControl, 14. A user can
// hold them and still find the entry disabled.
inline constexpr int kPaymentHistory = 16;
inline constexpr int kPayByAmount = 17;
inline constexpr int kPayByNote = 18;
inline constexpr int kPaymentCancellation = 19;
// One grant for two places: this template editor and the receipt editor of deliveries.
inline constexpr int kTemplateDesign = 90;
inline constexpr int kPaymentDate = 355;

// Cancellations of sales (the window's gate is kCancellations).
inline constexpr int kReturnProducts = 139;
inline constexpr int kCancelWholeSale = 191;
inline constexpr int kCancelRemission = 192;
inline constexpr int kDeleteSales = 339;
// Not the same right as kWithdrawals (10), which sits with the sales screen.
inline constexpr int kCancelWithdrawal = 356;

// Customers.
inline constexpr int kCustomerAdd = 21;
// Add, modify and delete are tested independently of each other and of kCustomers (20), the ribbon
// gate.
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
// The physical count's own rights; its ribbon gate is kPhysicalCount, 163. These numbers start
// just past the price-level ids, whose highest is 307.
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
// Rights within the top-up settings. They are distinct from kTopUpSettings (321) in the menus and
// kTopUps (334) on the sales screen.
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

// Ribbon and menu gates: the sales page.
inline constexpr int kSalesScreen = 1;
// Gates such as these matter through Permissions::allows, which enables an action only when every
// id in its row is held. An action with no ids is never tested and keeps the state it was created
// with.
inline constexpr int kCreditControl = 14;
inline constexpr int kCustomers = 20;
inline constexpr int kGoodsExchange = 79;
inline constexpr int kSalespeople = 80;
inline constexpr int kPaymentTerms = 85;
inline constexpr int kTransferHistory = 92;
inline constexpr int kDeliveries = 335;
inline constexpr int kWorkOrders = 340;
inline constexpr int kWorkOrderFields = 341;

// Invoicing.
inline constexpr int kInvoicing = 11;
inline constexpr int kInvoiceSettings = 65;

// Purchases, stock and products.
inline constexpr int kPurchasesAndStock = 41;
inline constexpr int kStockAdjustments = 44;
inline constexpr int kProducts = 45;
inline constexpr int kFamilies = 49;
inline constexpr int kSuppliers = 50;
inline constexpr int kWarehouseTransfers = 107;
inline constexpr int kPurchaseOrders = 108;
inline constexpr int kPurchaseReturns = 145;
inline constexpr int kPhysicalCount = 163;
inline constexpr int kShrinkageReasons = 165;
inline constexpr int kProductTransfers = 200;

// Production.
inline constexpr int kProduction = 110;
inline constexpr int kProductionOrders = 111;
inline constexpr int kMaterialAssignment = 112;
inline constexpr int kMaterials = 113;
inline constexpr int kMaterialCategories = 114;

// Finance.
inline constexpr int kFinance = 51;
inline constexpr int kExpenses = 52;
inline constexpr int kFinanceCategories = 53;
inline constexpr int kBankAccounts = 54;
inline constexpr int kAccountMoves = 55;
inline constexpr int kAssets = 56;
inline constexpr int kPayables = 59;
inline constexpr int kPostdatedCheques = 105;
inline constexpr int kExchangeRate = 138;

// The settings and tools menus, appearance, help and the remote catalogue.
inline constexpr int kSettingsMenu = 64;
inline constexpr int kGeneralSettings = 66;
// Permissions::allows reads only the ids in an action's own row, so a menu's id affects an entry's
// enabled state only if that entry lists it too.
inline constexpr int kToolsMenu = 67;
inline constexpr int kBarcodeLabels = 68;
inline constexpr int kBranches = 69;
inline constexpr int kImportDatabase = 70;
inline constexpr int kImportExcel = 71;
inline constexpr int kAppearance = 72;
inline constexpr int kMenuColour = 73;
inline constexpr int kWallpaper = 74;
inline constexpr int kHelp = 75;
inline constexpr int kWarehouses = 76;
inline constexpr int kCompanies = 77;
inline constexpr int kRemoteAccess = 81;
inline constexpr int kCatalogueUpdate = 82;
inline constexpr int kCatalogueExport = 83;
inline constexpr int kWalletSettings = 106;
inline constexpr int kMassPriceChange = 109;
inline constexpr int kDataReset = 156;
inline constexpr int kOffers = 160;
inline constexpr int kMarketing = 162;
inline constexpr int kExtraDataSettings = 188;
inline constexpr int kMassMail = 313;
inline constexpr int kTopUpSettings = 321;
inline constexpr int kSalesExport = 353;

// The report drop-downs and their reports.
inline constexpr int kSalesReports = 24;
// The drop-down ids, 24 and 115 to 118, are tested apart from the reports below them; holding a
// drop-down grants none of its reports.
inline constexpr int kStockReports = 115;
inline constexpr int kFinanceReports = 116;
inline constexpr int kProductionReports = 117;
inline constexpr int kCatalogueReports = 118;
inline constexpr int kReportSalesByDay = 25;
inline constexpr int kReportProfits = 26;
inline constexpr int kReportSalesChart = 27;
inline constexpr int kReportSalesByCustomer = 28;
inline constexpr int kReportSalesVsCollections = 29;
inline constexpr int kReportSalesBySalesperson = 30;
inline constexpr int kReportSimpleCashCut = 32;
inline constexpr int kReportNoteDetail = 88;
inline constexpr int kReportSalespersonCommissions = 119;
inline constexpr int kReportQuoteFollowUp = 120;
inline constexpr int kReportSalesBySupplier = 121;
inline constexpr int kReportGoodsExchanges = 144;
inline constexpr int kReportRemissions = 189;
inline constexpr int kReportDaily = 190;
// Last id before the price-level families, which begin at 202.
inline constexpr int kReportTopSales = 201;
// First id after those families: level 5 at the product's own stock is 307, so this number cannot
// be lowered without a clash.
inline constexpr int kReportSalesProfitsCollections = 308;
inline constexpr int kReportExtraData = 315;
inline constexpr int kReportLayaways = 354;
inline constexpr int kReportKardex = 31;
inline constexpr int kReportStock = 34;
inline constexpr int kReportRestock = 35;
inline constexpr int kReportPurchases = 36;
inline constexpr int kReportTransfers = 89;
inline constexpr int kReportShrinkage = 164;
inline constexpr int kReportAdjustmentsByDate = 351;
inline constexpr int kReportExpiries = 352;
inline constexpr int kReportDiagnosisChart = 37;
inline constexpr int kReportCashFlow = 38;
inline constexpr int kReportCustomerBalances = 39;
inline constexpr int kReportBalanceSheet = 40;
inline constexpr int kReportCreditPayments = 86;
inline constexpr int kReportCreditFollowUp = 318;
inline constexpr int kReportProductCatalogue = 33;
inline constexpr int kReportCustomerCatalogue = 87;
inline constexpr int kReportProductsForExport = 122;

}  // namespace morva::core::permission
