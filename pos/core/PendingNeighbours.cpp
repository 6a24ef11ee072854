#include "pos/core/PendingNeighbours.h"

#include "pos/core/ActionTable.h"
#include "pos/core/MainWindow.h"

namespace morva::core {

void PendingNeighbours::invoiceSale(int /*nota*/, int /*cliente*/) {
    main_.openScreen(QStringLiteral("TFrmFacturacion"), findAction(QStringLiteral("AcFacturacion"))->caption);
}

void PendingNeighbours::showProductPicture(const QString& /*file*/) {
    main_.openScreen(QStringLiteral("TFrmFotografia"), QStringLiteral("Fotografía del Producto"));
}

TopUpAnswer PendingNeighbours::AplicaRecargasServicios(int /*Id*/) { return {}; }

}  // namespace morva::core
