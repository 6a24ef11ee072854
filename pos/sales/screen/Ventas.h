#pragma once

#include <QHash>
#include <QWidget>

class QMdiSubWindow;
#include <functional>
#include <memory>
#include <optional>

#include "pos/core/Neighbours.h"
#include "pos/core/Pick.h"
#include "pos/devices/ScaleSettings.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/sales/documents/DocumentLine.h"
#include "pos/sales/save/SaleSave.h"
#include "ui_Ventas.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
class WeightSource;
}  // namespace morva::devices

namespace morva::sales {

class ButtonPad;
class PaymentPanel;
struct TicketContext;

// "Caja": the checkout at which a cashier rings up, charges, saves and
// prints a sale. One window per sale in progress; each has its own cart.
// Laid out in Ventas.ui; the cart (SaleCart) and the payment (PaymentFlow)
// hold the rules, this class the widgets and the keys.
class TFrmVentas : public QWidget,
                   public Ui::TFrmVentas,
                   public core::PickCaller,
                   public core::SalesScreen,
                   private CodeHandlers {
    Q_OBJECT
public:
    explicit TFrmVentas(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmVentas() override;

    SaleCart& cart() { return *cart_; }

    // --- operations other screens call ---
    void ReiniciarVentas() override;
    void formatgrid();
    void ActualizaSuma() override;
    void ChecarCodigo();
    void AgregarProd();
    void FormActivate();
    // "Archivo de Texto" with the file already chosen.
    void loadLinesFile(const QString& path);
    // Whether "C&obrar" may show (the cash limit).
    void ChecaEfectivo();
    // A product, customer or salesperson search's pick.
    void takePick(const core::Pick& pick) override;

    // --- the screen as the after-sales screens see it ---
    QList<QStringList> lines() const override;
    void appendLine(const QStringList& cells) override;
    double Total() const override;
    double IVAConf() const override;
    int Cliente() const override;
    QString TipoPagoCliente() const override;
    QString clienteNombre() const override;
    void setCliente(int id) override;
    int CurrCot() const override { return currCot_; }
    void setCurrCot(int cotizacion) override { currCot_ = cotizacion; }
    QString discountShown() const override;
    void focusCodeBox() override;
    void CargarOrdenDeTrasbajo(int Orden) override;
    void AsignarOrdenDeTrabajo(int Orden) override;

    // --- documents made from the sale ---
    // "Remisión (F9)": stores the lines as a remission (or replaces the one loaded).
    void BitBtn17Click();
    // Loads remission `RemNo` into the grid (the code "RR<n>RR").
    void CargarRemision(int RemNo) override;
    void ImprimeRemision(int RemNo);
    // "Apartado (F10)": a new layaway, or with "Sumar a Existente" AgregarApartado.
    void BitBtn6Click();
    void AgregarApartado();
    // "&Traspaso": the lines sent to a branch.
    void BtnTraspasosClick();

    bool EnProceso = false;
    int TipoVen = 0;
    int Remision = 0;
    int OrdenId = 0;
    int TmpValorRem = 0;  // a scanned remission number waiting to be used as the typed number

    // Asks for the lines file; empty when cancelled. Tests replace it.
    std::function<QString()> chooseLinesFile;
    // The input box "Morva Lorimet": the answer, none when cancelled. Tests replace it.
    std::function<std::optional<QString>(const QString& prompt, const QString& initial)> askText;
    // Where printed documents go; tests replace it.
    devices::TicketSink* sink;

    ButtonPad* PnVentasGraficas = nullptr;
    PaymentPanel* GroupBox1;
    // The in-cell editors laid over the price and the name cell of a line.
    QLineEdit* Edit4;
    QLineEdit* Edit7;

protected:
    void closeEvent(QCloseEvent* event) override;
    void placeWindow(QMdiSubWindow& window);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void customerChosen(const SaleCustomer& cliente) override;

    void wireScreen();
    void bindKeys();
    void fillLists();
    bool hasLine() const;
    int selectedLine() const;
    void showCart(int selectRow = 0);
    void apply(const CartResult& result);
    void showTools();
    // --- the in-cell editors ---
    void createEditors();
    void BtnOffClick();
    void ProdGenerico(int row);
    void openPriceBox(int row, const QString& text);
    void placeEditor(QLineEdit* editor, int row, int col);
    void Edit4Change(const QString& text);
    void Edit7Change(const QString& text);
    void Edit4Enter();
    void hideEditors();
    void BorrarProducto();
    void cancelarClick();
    void chooseWarehouse(bool ticked);
    void priceLevelChosen(int level);
    void showCustomer(const QString& nombre, const QString& id, const QString& domicilio);
    void chooseCustomer();
    void openScreen(const QString& screen, const QString& caption);
    void openWorkOrders(bool assign);
    void openSearch(const QString& screen, const QString& caption, int callerCode);
    void archivoDeTexto();
    void showPicture();
    void setChecked(QCheckBox* box, bool ticked);
    // --- the payment panel ---
    void AceptarClick();
    void placePanel(int lift);
    void coverScreen();
    void panelClosed();
    void saveSale();
    void F9();
    // --- documents ---
    SaleInput documentInput() const;
    DocumentContext documentContext() const;
    // Runs a document's store; a failure shows the process error and gives false.
    bool storeDocument(const std::function<void()>& work);
    // Prints through `print`; a fault is shown.
    void printDocument(const std::function<void(const TicketContext&)>& print);
    // The panel closed and the screen cleared for the next sale.
    void releaseAfterDocument();
    void showStoredCustomer(int cliente);
    void showLoadedLines(const QList<SaleRow>& rows);
    int askRemissionNumber();

    core::AppContext& ctx_;
    std::unique_ptr<PermissionCheck> permissions_;
    devices::ScaleSettings scaleSettings_;
    std::unique_ptr<devices::WeightSource> scale_;
    std::unique_ptr<SaleCart> cart_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    QList<double> IndiceImpuestos;
    QHash<int, std::function<void()>> functionKeys_;
    int currCot_ = 0;
    int editedRow_ = 0;
    bool placed_ = false;      // sized when first shown        // the line under the in-cell editors
    bool correcting_ = false;  // the screen is setting a switch back itself
};

}  // namespace morva::sales
