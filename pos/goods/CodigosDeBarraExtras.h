#pragma once

#include <QDialog>

class QPushButton;

namespace morva::core {
class AppContext;
class CatalogueGrid;
}  // namespace morva::core

namespace morva::goods {

// "Códigos de Barras Extra": more barcodes of one product, scanned one after
// another (Enter stores the code and opens the next row).
class TFrmCodigosDeBarraExtras : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCodigosDeBarraExtras(core::AppContext& ctx);

    // Shows the product's codes modally.
    void showFor(qint64 producto);
    void load(qint64 producto);

    qint64 Prod = 0;
    core::CatalogueGrid* grid;
    QPushButton* BtnAgregar;
    QPushButton* BtnBorrar;

    void agregar();
    void borrar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
