/*
 * Answers the neighbour services by opening a screen or dialog by name through the main window.
 * The arguments that say what to work on are dropped, so no note, picture, sale or page reaches
 * what opens.
 */
#include "pos/core/PendingNeighbours.h"

#include "pos/core/MainWindow.h"

namespace morva::core {

void PendingNeighbours::invoiceSale(int /*nota*/, int /*cliente*/) {
    main_.openScreen(QStringLiteral("TFrmFacturacion"), QStringLiteral("Facturación"));
}

void PendingNeighbours::showProductPicture(const QString& /*file*/) {
    main_.openScreen(QStringLiteral("TFrmFotografia"), QStringLiteral("Fotografía del Producto"));
}

// The default answer has `answered` false and an empty ResponseCode, so it can't be taken for the
// approved "000".
TopUpAnswer PendingNeighbours::AplicaRecargasServicios(int /*Id*/) { return {}; }

// `ventas` isn't touched here or in the next three methods: the cart and customer stay as they
// were.
void PendingNeighbours::openTopUp(SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmRecargasyServicios"), QStringLiteral("Recargas y Servicios"));
}

void PendingNeighbours::openCancellations(SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCancelaciones"), QStringLiteral("Cancelaciones"));
}

void PendingNeighbours::openQuotation(SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCotizaciones"), QStringLiteral("Cotizaciones"));
}

void PendingNeighbours::openWorkOrders(SalesScreen& /*ventas*/, bool /*assign*/) {
    main_.openDialog(QStringLiteral("TFrmBuscarOrdenDeTrabajo"), QStringLiteral("Órdenes de Trabajo"));
}

void PendingNeighbours::showTutorial(const QUrl& /*page*/, const QRect& /*mainWindow*/) {
    main_.openScreen(QStringLiteral("TFrmManualesMultimedia"), QStringLiteral("Manuales Multimedia"));
}

// Goes through openScreen like the other one, so it opens a child window and doesn't wait for it
// to close; the empty rectangle is ignored.
void PendingNeighbours::showTutorialModally(const QUrl& page) { showTutorial(page, {}); }

}  // namespace morva::core
