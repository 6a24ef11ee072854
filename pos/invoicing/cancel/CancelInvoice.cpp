/*
 * Gathers what one cancellation needs from the application context, runs it once and hands its
 * result back to the screen. The provider client and its credentials are loaded in mode 3 alone;
 * in the other modes the cancellation runs without them.
 */
#include "pos/invoicing/cancel/CancelInvoice.h"

#include "pos/core/AppContext.h"
#include "pos/invoicing/Timbrado.h"
#include "pos/invoicing/cancel/InvoiceCancellation.h"
#include "pos/invoicing/remote/RemoteCredentials.h"
#include "schema/Clock.h"

namespace morva::invoicing {

bool cancelInvoiceOfScreen(core::AppContext& ctx, QWidget* screen, const QString& folio) {
    const remote::RemoteSettings settings = remote::RemoteSettings::fromInstallation(
        ctx.installation().settingsFile().toStdString());
    InvoiceCancellation cancellation(
        ctx.cnn(), ctx.messages(), [&ctx] { return ctx.clock().now(); }, ctx.session().ConfUsuario());
    cancellation.setPortal(QString::fromStdString(settings.portalSat));
    const int mode = ctx.conf().ConfTipoFactura;
    TFrmTimbrado progress(screen);
    if (mode == 3) {
        cancellation.setRemote(
            {remote::ConexionRemotaSoap(settings), remote::remoteCredentials(ctx.cnn(), ctx.installation().secrets())});
        // The window is captured by reference, which holds because cancel() below runs while
        // `progress` is still in scope.
        cancellation.setExchange([&progress](const std::function<void()>& call) {
            progress.runWhile(QString::fromUtf8(kCancelandoTitle), QString::fromUtf8(kSolicitandoCancelacionStep),
                              call);
        });
    }
    return cancellation.cancel(folio, mode);
}

}  // namespace morva::invoicing
