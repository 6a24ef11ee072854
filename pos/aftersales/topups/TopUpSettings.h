#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "pos/aftersales/topups/TopUpAccount.h"

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales::topups {

struct BalanceRow {
    QString ProviderName, Balance, CarrierId, carriers;
};

struct PaymentReport {
    double Monto = 0;
    QString Banco, Folio;
    QDate Fecha;
    QString Cuenta, MetodoPago, Proveedor, ProveedorDesc;
    int Servicio = 1;
};

// The settings screen's rules and its calls to the provider, without
// widgets. Calls run off the screen's thread behind the wait window over
// `parent`; failures the steps do not catch reach the caller as exceptions.
class TopUpSettings {
public:
    TopUpSettings(core::AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {}

    // Writes a settings row and its field; the cashier codes (189, 190) sealed.
    void writeRow(int id, const QString& valor);
    // Row 182 and ConfRecargas; on: the responsibility notice.
    void setSwitch(bool on);

    // "Guardar y validar": an empty client is stored without asking. True when stored.
    bool GuardaryValidar(int platform, const Account& boxes);
    bool ValidaCredenciales(int ClientId, int StoreId, int PosId, const QString& ClerkCode, int Service);
    // The clerk-code change with the stored account; the accepted new code is
    // stored at once. True when the provider accepted it.
    bool CambiaCodigo(int platform, const QString& Clerk_Old, const QString& Clerk_New);

    // The balances of both platforms' stored accounts; stops at a failure with its message.
    QList<BalanceRow> ObtenerSaldos();
    // Banks and payment methods of the first platform with a WSDL.
    std::pair<QStringList, QStringList> ObtenerBancosymetodospago();
    // "Enviar": refused before sending when bank, method or provider is
    // missing; else sent, and stored when the provider took it.
    enum class Payment { Incomplete, NotTaken, Stored };
    Payment EnviarPago(const PaymentReport& payment);
    QList<QStringList> ConsultarMovimientos(const QDate& FechaInicio, const QDate& FechaFin, int Servicio);
    // "Reintentar": a movement without a sale is refused; otherwise checked,
    // and sent again when the check does not approve it.
    void Reintentar(int movimiento);

    // The reported payments, newest first: "Proveedor", Monto, Banco, Folio,
    // Fecha, Cuenta, "Método", Mensaje Status.
    QList<QStringList> payments();
    // The movements with their answers, newest first: Id, Nombre, the masked
    // reference, Monto, the user's name, Nota, ResponseMessage,
    // ProviderAuthorization, TransactionDate, TransactionId.
    QList<QStringList> history();
    // Carriers ordered by Id: name and platform.
    QList<std::pair<QString, int>> carriers();

    // "Guardar" of the extra settings: rows 191-196 in that order.
    void saveExtras(const QStringList& urlsTimeoutsWsdls);

private:
    ServiceSoap service(int platform) const { return ServiceSoap(platformFor(ctx_, platform)); }

    core::AppContext& ctx_;
    QWidget* parent_;
};

}  // namespace morva::aftersales::topups
