#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "pos/sales/documents/DocumentLine.h"
#include "pos/sales/save/SaleSave.h"

namespace morva::sales {

inline const QString kLayawayNoCheque = QStringLiteral(
    "Para la función de apartados, no puedes utilizar pago con cheque/transferencia, Gracias!");
inline const QString kLayawayNeedsDeposit = QStringLiteral(
    "Por favor introduce la cantidad en efectivo o tarjeta a depositar y selecciona el cliente. Gracias!");
inline const QString kLayawayAddNoAmounts = QStringLiteral(
    "En agregados a apartados, no puedes capturar cantidades de pago, para hacer abonos, favor de dirigirse al "
    "módulo de apartados, gracias!");
inline const QString kLayawayMissing = QStringLiteral("El apartado no existe, por favor verifícalo. Gracias!");
inline const QString kLayawayCharged = QStringLiteral(
    "El apartado ya esta cobrado, por lo tanto ya no se le pueden agregar mas artículos. Gracias!");

// Why a new layaway cannot be made with these amounts, empty when it can.
QString newLayawayRefusal(const Tender& tender, bool customerChosen);
// Why goods cannot be added to an existing layaway with these amounts.
QString addToLayawayRefusal(const Tender& tender);

// Layaways ("apartados"): goods kept for a customer against deposits.
class Layaways {
public:
    explicit Layaways(DocumentContext context) : ctx_(context) {}

    // Header, first deposit and lines (with their stock unless
    // ConfExistenciaApartados says otherwise) as one transaction; gives the
    // layaway number. No due date when none was asked for.
    int create(const SaleInput& sale, const std::optional<QDateTime>& vence);
    // The customer of layaway `id`, or the refusal to add goods to it.
    struct Found {
        int Cliente = 0;
        QString refusal;
    };
    Found find(int id);
    // Appends the lines and recomputes the layaway's total from all of them, as
    // one transaction; the refusal (gone, or paid off meanwhile at another
    // till) when nothing was written.
    QString addTo(int id, const SaleInput& sale);

private:
    void writeLines(const SaleInput& sale, int id, double total, int almacen, const QString& fecha);

    DocumentContext ctx_;
};

}  // namespace morva::sales
