#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Selección de Unidad de Medida": the SAT units the program's own units map
// to, and every SAT unit filtered by name.
class TFrmSeleccionUnidad : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSeleccionUnidad(core::AppContext& ctx);

    // Shows the picker modally; `padre` receives the chosen key and name.
    void showFor(std::function<void(const QString& clave, const QString& nombre)> padre);

    QTableWidget* GridComunes;
    QPushButton* BtnSeleccionarUnidadComun;
    QTableWidget* GridUnidades;
    QLineEdit* TxtNombre;
    QPushButton* BtnSeleccionarUnidad;

    void buscar(const QString& nombre);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QTableWidget* grid, const QList<QStringList>& units);
    void choose(QTableWidget* grid);

    core::AppContext& ctx_;
    bool PrimeraVez = true;
    std::function<void(const QString&, const QString&)> padre_;
};

}  // namespace morva::goods
