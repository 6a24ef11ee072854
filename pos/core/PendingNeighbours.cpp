#include "pos/core/PendingNeighbours.h"

#include "pos/core/Principal.h"

namespace morva::core {

void PendingNeighbours::invoiceLastSale() {
    main_.openChild(QStringLiteral("TFrmFacturacion"), findAction(QStringLiteral("AcFacturacion"))->caption);
}

void PendingNeighbours::showProductPicture(const QString& /*file*/) {
    main_.openChild(QStringLiteral("TFrmFotografia"), QStringLiteral("Fotografía del Producto"));
}

TopUpAnswer PendingNeighbours::AplicaRecargasServicios(int /*Id*/) { return {}; }

}  // namespace morva::core
