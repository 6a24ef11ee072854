#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "pos/aftersales/topups/TopUpSettings.h"
#include "ui_ConfRecargasyServicios.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales::topups {

// "Configuración de Recargas y Servicios": the service switch, each
// platform's account and cashier code, the catalogue download, balances and
// payment reports, the movement history with its retry, the provider's own
// record and the addresses of the service.
class TFrmConfRecargasyServicios : public QWidget, public Ui::TFrmConfRecargasyServicios {
    Q_OBJECT
public:
    explicit TFrmConfRecargasyServicios(core::AppContext& ctx);

    // A masked prompt titled "Cambio de contraseña"; empty when cancelled.
    std::function<QString(const QString& prompt)> askSecret;
    // Opens an address in the web browser.
    std::function<void(const QString& address)> openLink;

    QList<int> IndiceProveedores;

protected:
    bool event(QEvent* event) override;

private:
    void applyPermissions();
    void ChkActivarClick();
    void loadBoxes();
    void loadCarriers();
    void showPayments();
    void showHistory();
    void GuardaryValidar(int platform);
    void CambiarCodigo(int platform);
    void ObtenerSaldos();
    void ObtenerBancos();
    void Enviar();
    void Reintentar();
    void Obtener();
    // Runs a step whose failures the screen does not catch itself.
    void guarded(const std::function<void()>& step);

    core::AppContext& ctx_;
    TopUpSettings settings_;
};

}  // namespace morva::aftersales::topups
