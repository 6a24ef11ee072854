#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TFrmAyuda;
}

namespace morva::core {
class AppContext;
}

namespace morva::config {

// The support pop-up: how to get help, the support address and telephones
// (Instalacion.ini, section [Soporte]: Correo, Telefonos) and the button
// that starts the remote-assistance program `Morva_Soporte` of the program
// folder. A borderless window above the others, dragged by its picture.
class TFrmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAyuda(core::AppContext& ctx);
    ~TFrmAyuda() override;

    // Shows the pop-up without waiting, centred on the first showing.
    void showPopup();

    // The remote-assistance program.
    static QString supportProgram(const QString& programFolder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmAyuda> ui;
    void showRemoteButton(bool shown);
    void asistenciaRemota();

    QString programFolder_;
    bool placed_ = false;
};

}  // namespace morva::config
