#pragma once

#include <QColor>
#include <QDialog>
#include <functional>

#include "pos/goods/SatKeyQuery.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// The colour of a key's cells: light yellow for a key ending in "00"
// ("Opcional"), green for any other ("Obligatorio").
QColor satKeyColour(const QString& clave);

// "Seleccionar Clave SAT": browses the SAT product and service keys by type,
// division, group and class and by words of the description.
class TFrmSeleccionClaveSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSeleccionClaveSAT(core::AppContext& ctx);

    // Shows the picker modally; `Padre` receives the chosen key and description.
    void showFor(std::function<void(const QString& clave, const QString& descripcion)> padre);

    QString Ventana = QStringLiteral("Productos");
    QPushButton* BtnProductos;
    QPushButton* BtnServicios;
    QComboBox* CmbDivision;
    QComboBox* CmbGrupo;
    QComboBox* CmbClase;
    QLineEdit* TxtNombre;
    QPushButton* BtnLimpiar;
    QTableWidget* DBGrid1;
    QPushButton* BtnAsignar;
    QTimer* Timer1;

    int searches() const { return searches_; }  // how many times the list was rebuilt

    void Buscar();
    void BtnAsignarClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseTipo(const QString& tipo);
    void fillCombo(QComboBox* combo, const QStringList& items);

    SatKeyBrowser browser_;
    bool PrimeraVez = true;
    int searches_ = 0;
    std::function<void(const QString&, const QString&)> padre_;
};

}  // namespace morva::goods
