#pragma once

#include <QString>

// What the main window and the sales screen use of the invoicing, catalogue,
// after-sales and reports parts of the program, beyond opening their screens
// (ScreenCatalog). Each part implements its interface once its screens exist;
// until then PendingNeighbours stands in.
namespace morva::core {

class Invoicing {
public:
    virtual ~Invoicing() = default;
    // After a sale: the invoice screen as a new child window with the note
    // just saved in its list and the sale's customer loaded (0: none).
    virtual void invoiceSale(int nota, int cliente) = 0;
};

class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The product picture window for this file (500 x 500 when it does not load).
    virtual void showProductPicture(const QString& file) = 0;
};

// The answer of the top-up aggregator to one movement.
struct TopUpAnswer {
    bool answered = false;  // false: not sent or no answer stored
    QString ResponseCode;   // "000" = approved
    QString TransactionId;
    QString ProviderAuthorization;
    QString LegalInformation;
};

class AfterSales {
public:
    virtual ~AfterSales() = default;
    // Sends the top-up or bill payment of movement `Id` and gives the answer
    // stored for it; the screen shows its own messages on a refusal.
    virtual TopUpAnswer AplicaRecargasServicios(int Id) = 0;
};

class Reports {
public:
    virtual ~Reports() = default;
    // An open liabilities screen shows a bank movement just posted; nothing
    // happens when none is open.
    virtual void refreshFinance() = 0;
};

}  // namespace morva::core
