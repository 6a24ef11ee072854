// The invoice screen's remote generation and resend (mode 3).
#include "pos/core/AppContext.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoicePdf.h"
#include "pos/invoicing/Timbrado.h"
#include "pos/invoicing/remote/RemoteCredentials.h"
#include "pos/invoicing/remote/RemoteInvoicing.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "pos/invoicing/screen/FlagWhile.h"
#include "schema/Clock.h"

namespace morva::invoicing {

// Each call builds a new object, so generation and resend share no state through it. The clock is
// handed over as a function that captures this screen, so the object must not outlive the screen.
RemoteInvoicing TFrmFacturacion::remoteInvoicing() {
    return RemoteInvoicing(ctx_.cnn(),
                           remote::ConexionRemotaSoap(remote::RemoteSettings::fromInstallation(
                               ctx_.installation().settingsFile().toStdString())),
                           remote::remoteCredentials(ctx_.cnn(), ctx_.installation().secrets()), ctx_.messages(),
                           ctx_.session().RutaServerArchivos().toStdString(), [this] { return ctx_.clock().now(); });
}

// The outcome is declared outside the inner block because it is needed after the block ends.
// Leaving the block, by an exception too, destroys the progress window and sets Facturando back to
// false before any option box is touched.
void TFrmFacturacion::FacElectronica() {
    RemoteOutcome outcome;
    {
        const FlagWhile facturando(Facturando);
        TFrmTimbrado progress(this);
        const std::filesystem::path serverFolder = ctx_.session().RutaServerArchivos().toStdString();
        RemoteInvoicing remote = remoteInvoicing();
        remote.setExchange(progress.stampingExchange());
        // The folder is captured by copy and the screen by pointer. Comments are cleared here,
        // with an invoice in hand, so a try that never reaches this output keeps the typed text.
        remote.setOutput([this, serverFolder](const StoredInvoice& invoice) {
            bool qrMissing = false;
            showInvoiceReport(QStringLiteral("CFDi"), invoiceReportData(ctx_.cnn(), invoice, serverFolder, qrMissing));
            TxtComentarios->clear();
        });
        outcome = remote.FacElectronica(request(), FechaFac->date());
    }
    if (outcome == RemoteOutcome::Failed) return;  // the options stay for another try
    for (QCheckBox* box : {ChkParcialidades, ChkRetencion, ChkRetencionISR, ChkGlobal, ChkNoDesglosar})
        box->setChecked(false);
}

void TFrmFacturacion::resendRemote(const StoredInvoice& invoice) {
    // The addresses come from the customer of the invoice's notes, not from the customer loaded on
    // screen.
    const CustomerMail to = invoiceCustomerMail(ctx_.cnn(), invoice);
    TFrmTimbrado progress(this);
    RemoteInvoicing remote = remoteInvoicing();
    remote.setExchange(progress.mailExchange());
    if (!remote.resend(invoice.uuid, to.correo.trimmed().toStdString(), to.correo2.trimmed().toStdString())) return;
    // The box, both labels and customer_ are emptied together; otherwise the screen could look
    // empty while the next invoice still took the old customer.
    txtnocliente->clear();
    lbldireccion->clear();
    lblnombre->clear();
    customer_.reset();
}

}  // namespace morva::invoicing
