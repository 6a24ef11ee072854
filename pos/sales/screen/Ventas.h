#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

#include "pos/core/Neighbours.h"
#include "pos/core/Pick.h"
#include "pos/sales/save/CreditPlan.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/devices/ScaleSettings.h"
#include "pos/sales/save/TenderPanel.h"
#include "pos/sales/tickets/TicketContext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace morva::core {
class AppContext;
class MainWindow;
}  // namespace morva::core

namespace morva::sales {

class ButtonPad;
class PaymentPanel;
class TFrmCalculadora;

// "Caja": the checkout at which a cashier rings up, charges, saves and
// prints a sale. One window per sale in progress; each has its own cart.
class TFrmVentas : public QWidget, public core::PickCaller, public core::SalesScreen, private CodeHandlers {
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

    bool EnProceso = false;
    int TipoVen = 0;
    int Remision = 0;
    int OrdenId = 0;

    // Asks for the lines file; empty when cancelled. Tests replace it.
    std::function<QString()> chooseLinesFile;
    // Where printed documents go; tests replace it.
    devices::TicketSink* sink;

    // --- top panel ---
    QWidget* Panel1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* BitBtn10;
    QPushButton* BitBtn15;
    QComboBox* CmbPrecio;
    QPushButton* BitBtn13;
    QCheckBox* ChkPorPrecio;
    QCheckBox* ChkAlmacen;
    QComboBox* CmbAlmacen;
    QGroupBox* GBUltimaventa;
    QLabel* LblUlttotal;
    QLabel* LblUltPagado;
    QLabel* LblUltCambio;
    QComboBox* CmbImpuestos;
    QPushButton* BtnRecargas;
    // --- middle panel ---
    QWidget* Panel2;
    QTableWidget* grid;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BtnDescuentos;
    QPushButton* BitBtn5;
    QPushButton* BitBtn16;
    QPushButton* BtnCorte;
    QPushButton* BitBtn12;
    ButtonPad* PnVentasGraficas = nullptr;
    QWidget* PTools;
    QToolButton* Btnadd;
    QToolButton* Btnmin;
    QToolButton* Btnrem;
    QAction* BorrarProducto1;
    // --- bottom panel ---
    QWidget* Panel3;
    QLabel* Label3;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label21;
    QLabel* LblMonLabel;
    QLabel* LblMonCant;
    QLabel* Label29;
    QLabel* Label31;
    QLabel* LblCantidadArticulos;
    QLabel* LblIVA;
    QLabel* LblIEPS;
    QPushButton* cancelar;
    QPushButton* Aceptar;  // "C&obrar"
    QPushButton* BtnTraspasos;
    QPushButton* BitBtn18;
    QPushButton* BtnAsignarOrden;
    QPushButton* BtnAbrirOrden;
    QProgressBar* Pb1;
    // --- payment panel ---
    PaymentPanel* GroupBox1;
    TFrmCalculadora* calculadora;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargarRemision(int remision) override;
    void customerChosen(const SaleCustomer& cliente) override;

    void buildTopPanel();
    void buildMiddlePanel();
    void buildBottomPanel();
    void buildPaymentPanel();
    void bindKeys();
    void fillLists();
    bool hasLine() const;
    int selectedLine() const;
    void showCart(int selectRow = 0);
    void apply(const CartResult& result);
    void showTools();
    void BorrarProducto();
    void cancelarClick();
    void chooseWarehouse(bool ticked);
    void priceLevelChosen(int level);
    void showCustomer(const QString& nombre, const QString& id, const QString& domicilio);
    void chooseCustomer();
    void openScreen(const QString& screen, const QString& caption, bool modal);
    void openWorkOrders(bool assign);
    void openSearch(const QString& screen, const QString& caption);
    void archivoDeTexto();
    void showPicture();
    // --- the payment panel ---
    void AceptarClick();
    void placePanel(int lift);
    void showCashPanel();
    void closePanel();
    void tenderChanged();
    void applyChange(const ChangeView& view);
    void amountEnter();
    void creditoClick(bool ticked);
    void BitBtn1Click();
    void saveSale();
    void F9();

    core::AppContext& ctx_;
    std::unique_ptr<PermissionCheck> permissions_;
    devices::ScaleSettings scaleSettings_;
    std::unique_ptr<devices::WeightSource> scale_;
    std::unique_ptr<SaleCart> cart_;
    TenderPanel tender_;
    CreditSwitch credit_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    QList<double> IndiceImpuestos;
    QList<int> indiceplazos;
    QList<int> IndiceVendedores;
    std::optional<CreditCustomer> customer_;
    QHash<int, std::function<void()>> functionKeys_;
    int currCot_ = 0;
    bool correcting_ = false;  // the screen is setting a switch back itself
};

}  // namespace morva::sales
