#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the main window and the screens use of the invoicing, catalogue,
// after-sales, reports and help parts of the program, beyond opening their screens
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

// The sales screen as the after-sales screens use it: its cart as the grid's
// text rows, its customer, totals and the routines they call back.
class SalesScreen {
public:
    virtual ~SalesScreen() = default;

    // The grid's columns per row: number, quantity, description, price,
    // amount, "code/barcode", stock, unit price before taxes, product code,
    // offer mark, discount percent, top-up movement.
    static constexpr int kLineColumns = 12;
    virtual QList<QStringList> lines() const = 0;
    // Writes a row into the empty entry row (its number set there); the
    // caller then calls ActualizaSuma.
    virtual void appendLine(const QStringList& cells) = 0;

    virtual double Total() const = 0;
    virtual double IVAConf() const = 0;
    virtual int Cliente() const = 0;
    virtual QString TipoPagoCliente() const = 0;
    // The customer's name as the screen shows it.
    virtual QString clienteNombre() const = 0;
    // Takes customer `id` as if its code had been typed: labels, price
    // level, discount and e-wallet.
    virtual void setCliente(int id) = 0;
    // The quotation last reopened into the grid, 0 = none.
    virtual int CurrCot() const = 0;
    virtual void setCurrCot(int cotizacion) = 0;
    // The discount caption (Label8), empty when no discount applies.
    virtual QString discountShown() const = 0;

    virtual void ActualizaSuma() = 0;
    virtual void ReiniciarVentas() = 0;
    // The work-order search's picks: a finished order into the sale to be
    // charged, or the sale's lines as concepts of an open order.
    virtual void CargarOrdenDeTrasbajo(int Orden) = 0;
    virtual void AsignarOrdenDeTrabajo(int Orden) = 0;
    // Gives the code box (Edit1) the focus.
    virtual void focusCodeBox() = 0;
};

class AfterSales {
public:
    virtual ~AfterSales() = default;
    // Sends the top-up or bill payment of movement `Id` and gives the answer
    // stored for it; the screen shows its own messages on a refusal.
    virtual TopUpAnswer AplicaRecargasServicios(int Id) = 0;

    // The sales screen's buttons: each screen works on `ventas`.
    virtual void openTopUp(SalesScreen& ventas) = 0;          // "Recargas y Servicios (F1)"
    virtual void openCancellations(SalesScreen& ventas) = 0;  // "Ca&ncelaciones"
    virtual void openQuotation(SalesScreen& ventas) = 0;      // "Coti&zación"
    // "Asignar Orden de Trabajo" (`assign`) or "Abrir Orden  de Trabajo".
    virtual void openWorkOrders(SalesScreen& ventas, bool assign) = 0;
};

class Reports {
public:
    virtual ~Reports() = default;
    // An open liabilities screen shows a bank movement just posted; nothing
    // happens when none is open.
    virtual void refreshFinance() = 0;
};

// The tutorial window, which shows a screen's tutorial page (an http or https
// address) beside it.
class Tutorials {
public:
    virtual ~Tutorials() = default;
    // Without waiting, at the bottom-right corner of the main window (its
    // frame `mainWindow`), 20 px in.
    virtual void showTutorial(const QUrl& page, const QRect& mainWindow) = 0;
    // Modally, where the window last was.
    virtual void showTutorialModally(const QUrl& page) = 0;
};

}  // namespace morva::core
