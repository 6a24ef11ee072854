#pragma once

#include <QList>

#include "pos/core/Pick.h"
#include "pos/reports/ReportScreen.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace morva::reports {

// Sales, stock movements, sales per seller or price changes of the products
// listed in its grid; products come by code or from the product search.
class TFrmRepVentasXProducto : public ReportScreen, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmRepVentasXProducto(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;
    // The product search's pick goes into the code box.
    void takePick(const core::Pick& pick) override;

    // Enter in the code box: the search when it is blank, else the product is added.
    void codeEntered();
    // "Agregar": the product of the code box becomes the grid's last line; a
    // blank box adds nothing.
    void Agregar();
    // "Limpiar": the grid back to one empty line.
    void Limpiar();
    void openSearch();
    // The Ids of the listed products, in grid order.
    QList<int> listedProducts() const;

    QLineEdit* Edit7;
    QLabel* LblNombre;
    QPushButton* BtnBuscar;
    QPushButton* BtnAgregar;
    QPushButton* BtnLimpiar;
    QTableWidget* StringGrid1;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* ChkTodos;
    QRadioButton* RbTodos;
    QRadioButton* RbVentas;
    QRadioButton* RbVendedor;
    QRadioButton* RbCambios;

protected:
    // Leaving the code box with a code in it adds its product; Down goes to the grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The product of the code box is added, or "No existe el producto";
    // never again while its own message is open.
    void lookUp();
    void notFound();

    bool lookingUp_ = false;
};

}  // namespace morva::reports
