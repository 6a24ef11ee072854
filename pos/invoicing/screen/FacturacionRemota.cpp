// The invoice screen's remote generation (mode 3).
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

void TFrmFacturacion::FacElectronica() {
    RemoteOutcome outcome;
    {
        const FlagWhile facturando(Facturando);
        TFrmTimbrado progress(this);
        const std::filesystem::path serverFolder = ctx_.RutaServerArchivos.toStdString();
        RemoteInvoicing remote(*ctx_.cnn,
                               remote::ConexionRemotaSoap(remote::RemoteSettings::fromInstallation(
                                   ctx_.installation.settingsFile().toStdString())),
                               remote::remoteCredentials(*ctx_.cnn, ctx_.installation.secrets()), ctx_.messages,
                               serverFolder, [this] { return ctx_.clock.now(); });
        remote.setExchange(progress.stampingExchange());
        remote.setOutput([this, serverFolder](const StoredInvoice& invoice) {
            bool qrMissing = false;
            showInvoiceReport(QStringLiteral("CFDi"), invoiceReportData(*ctx_.cnn, invoice, serverFolder, qrMissing));
            TxtComentarios->clear();
        });
        outcome = remote.FacElectronica(request(), FechaFac->date());
    }
    if (outcome == RemoteOutcome::Failed) return;  // the options stay for another try
    for (QCheckBox* box : {ChkParcialidades, ChkRetencion, ChkRetencionISR, ChkGlobal, ChkNoDesglosar})
        box->setChecked(false);
}

}  // namespace morva::invoicing
