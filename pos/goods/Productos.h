#pragma once

#include <QHash>
#include <QList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/PriceMath.h"
#include "pos/goods/ProductRecord.h"
#include "pos/goods/ProductSave.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class ProductRepository;

// "Catálogo de Productos": browses the products one at a time by code and
// creates, copies, modifies and deletes them.
class TFrmProductos : public QWidget, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmProductos(core::AppContext& ctx);
    ~TFrmProductos() override;

    // Shows the current product in every control not bound to a column.
    void SelectProv();
    // Moves to a product by code.
    void showProduct(qint64 id);
    // The product search's picks: "Buscar" moves to the product, the
    // component search fills the component code, "Similar" copies the
    // product into the one being edited.
    void takePick(const core::Pick& pick) override;
    // Copies a product's names, prices, codes, kind, lists and limits into
    // the product being edited.
    void copySimilar(qint64 id);
    std::optional<qint64> currentId() const { return currentId_; }
    EditMode mode() const { return mode_; }

    QLabel* Titulo;
    QLabel* LblInactivo;
    QLineEdit* DBEdit1;
    QLineEdit* txtnombre;
    QLineEdit* DBEdit3;
    QLineEdit* TxtCodigoBarras;
    QLineEdit* txtcodigoproveedor;
    QLineEdit* TxtMarca;
    QComboBox* CmbFamilias;
    QComboBox* cmbproveedores;
    QListWidget* LstUnidades;
    QLineEdit* txtcosto;
    std::array<QLineEdit*, 5> txtprecio;      // txtprecio, txtprecio2 .. txtprecio5
    std::array<QLineEdit*, 5> TxtPreciociva;  // TxtPreciociva, TxtPrecio2civa .. TxtPrecio5civa
    QCheckBox* ChkGrabable;
    QLineEdit* TxtIEPS;
    QLineEdit* TxtISH;
    QLineEdit* TxtGanancia;
    QLineEdit* txtminimo;
    QLineEdit* txtmaximo;
    QLineEdit* TxtExistencia;
    std::array<QRadioButton*, 5> RBTipo;  // RBUnitario, RBFraccional, RBCompuesto, RBInsumo, RBServicio
    QLineEdit* txtresurtido;
    QLineEdit* Txtunidadespaquete;
    QRadioButton* RBComPor;
    QRadioButton* RbComCan;
    QLineEdit* TxtDescuento;
    QRadioButton* RbMonPor;
    QRadioButton* RbMonCan;
    QLineEdit* txtmonedero;
    QCheckBox* ChkPesado;
    QCheckBox* ChkPesadoCompras;
    QCheckBox* ChkCaducidad;
    QCheckBox* ChkDatosExtras;
    QCheckBox* ChkPManual;
    QCheckBox* ChkInactivo;
    QCheckBox* ChkDolares;
    std::array<QCheckBox*, 4> ChkMayoreo;          // P2 .. P5
    std::array<QLineEdit*, 4> TxtMayoreoCantidad;  // P2 .. P5
    QLineEdit* TxtClaveSAT;
    QLabel* LblClaveSAT;
    QPushButton* BtnBuscarClaveSAT;
    QLineEdit* LblClaveUnidad;
    QLabel* LblNombreUnidad;
    QPushButton* BtnBuscarUnidad;

    QPushButton* BitBtn2;         // B&orrar (F2)
    QPushButton* BitBtn3;         // &Modificar (F3)
    QPushButton* BtnBuscar;       // &Buscar (F4)
    QPushButton* BitBtn1;         // &Nuevo (F5)
    QPushButton* BtnInicio;       // &Inicio (F6)
    QPushButton* BtnAnterior;     // An&terior (F7)
    QPushButton* BtnSiguiente;    // &Siguiente (F8)
    QPushButton* BtnFinal;        // &Final (F9)
    QPushButton* BtnExistencias;  // &Existencia Almacenes (F10)
    QPushButton* BtnSimilar;      // P&roducto Similar (F11)
    QPushButton* Aceptar;
    QPushButton* cancelar;
    QPushButton* BitBtn15;  // &Ver Fotografía
    QPushButton* BtnHistCostos;
    QPushButton* BtnCodigosExtras;
    QPushButton* BtnEtiquetas;
    QPushButton* BtnComponentes;
    QPushButton* BtnSubProductos;

    // Components panel.
    QGroupBox* PanelComponentes;
    QLineEdit* txtcodigocomp;
    QLabel* LblNombreComp;
    QLabel* LblUnidadComp;
    QLineEdit* txtcantcomp;
    QPushButton* BtnAgregarComp;
    QPushButton* BtnBorrarComp;
    QTableWidget* DBGrid1;
    // Sub-products panel.
    QGroupBox* PanelSubProductos;
    QComboBox* CmbFamiliassub;
    QLineEdit* TxtCantMinSub;
    QLineEdit* TxtCantMaxSub;
    QPushButton* BtnAgregarSub;
    QPushButton* BtnBorrarSub;
    QTableWidget* DBGrid2;

    QList<qint64> IndiceProveedores, IndiceFamilias, IndiceUnidades;
    int Envia = 1;

    // The buttons' actions.
    void nuevo();
    void modificar();
    void aceptar();
    void cancelarEdicion();
    void borrar();
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    void verFotografia();
    void existenciaAlmacenes();
    // Components and sub-products (the side panels).
    void toggleComponentes();
    void toggleSubProductos();
    bool buscaComponente(bool onEnter);
    void agregarComponente();
    void borrarComponente();
    void agregarSubProducto();
    void borrarSubProducto();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildPanels();
    void wire();
    void wirePanels();
    void loadLists();
    void applyPermissions();
    void setEditing(EditMode mode);
    void showRecord(const ProductRecord& record);
    void clearForNew();
    ProductEntry entry() const;
    PriceTaxes taxes() const;
    void beforeToWith(int level);
    void withToBefore(int level);
    void recomputeWithTaxes();
    void lookUpSatKey();
    void lookUpSatUnit();
    void moveTo(std::optional<qint64> id);
    // The product search for `callerCode`; the pick comes back to takePick.
    void openSearch(int callerCode);
    void reloadComponents();
    void reloadSubProducts();
    void closePanels();
    int kind() const;

    core::AppContext& ctx_;
    std::unique_ptr<ProductRepository> products_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QCheckBox*> checks_;
    EditMode mode_ = EditMode::Browse;
    std::optional<qint64> currentId_;
    std::array<double, 6> before_{};
    std::optional<qint64> foundComponent_;
    bool componentes_ = false;
    bool subProductos_ = false;
};

}  // namespace morva::goods
