#pragma once

// Caller codes of the searches (`PickRequest::callerCode`). A screen of any
// module that opens a search says which one it is; the search lists its rows
// for that caller.
namespace morva::core::search_caller {

// "TFrmBuscaProductos"
inline constexpr int kSalesProducts = 1;           // sales screen: active products only, its warehouse's stock
inline constexpr int kProductScreen = 3;           // product screen, "Buscar"
inline constexpr int kReports = 4;                 // report screens
inline constexpr int kPurchaseProducts = 5;        // purchase screen: active products only
inline constexpr int kProductComponents = 6;       // product screen, component search
inline constexpr int kExchange = 7;                // merchandise exchange
inline constexpr int kSimilarProduct = 8;          // product screen, "Producto Similar"
inline constexpr int kBillOfMaterials = 9;         // bill-of-materials screen: the product whose materials are kept
inline constexpr int kPurchaseOrderProducts = 10;  // purchase order screen
inline constexpr int kProductionOrder = 11;        // production order: a line per product picked
inline constexpr int kWarehouseTransfer = 12;      // transfer between warehouses
inline constexpr int kOffers = 13;                 // offers screen
inline constexpr int kStockCount = 14;             // physical inventory
inline constexpr int kProductTransfer = 15;        // transfer between products (option 1 source, 2 destination)
inline constexpr int kSatKeys = 16;                // SAT product keys: looks only, picks nothing

// "TFrmBuscaClientes"
inline constexpr int kCreditCustomers = 2;     // credit screen
inline constexpr int kInvoiceCustomers = 3;    // invoice screen
inline constexpr int kSalesCustomers = 4;      // sales screen
inline constexpr int kCustomersScreen = 5;     // customers screen
inline constexpr int kQuotationCustomers = 6;  // quotations, the quotation's customer
inline constexpr int kReprintCustomers = 7;    // ticket reprint
inline constexpr int kDeliveryCustomers = 8;   // deliveries of pending goods
inline constexpr int kWorkOrderCustomers = 9;  // work orders, the order's customer
inline constexpr int kBatchCustomers = 10;     // batch invoicing

// "TFrmBuscaVendedores"
inline constexpr int kSalespeopleScreen = 1;  // salespeople catalogue
inline constexpr int kSalesSalespeople = 2;   // sales screen, the sale's salesperson

// "TFrmDescuentos": the discount chosen (id 99999 "Ninguno" removes them)
inline constexpr int kSalesDiscounts = 1;   // sales screen: may apply to the selected line only
inline constexpr int kCreditDiscounts = 2;  // credit screen

}  // namespace morva::core::search_caller
