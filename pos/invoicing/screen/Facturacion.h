#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pos/core/Pick.h"
#include "pos/invoicing/Cfdi33Invoicing.h"
#include "pos/invoicing/InvoiceStore.h"
#include "pos/invoicing/preview/PreInvoice.h"
#include "pos/invoicing/remote/RemoteInvoicing.h"
#include "pos/invoicing/screen/InvoiceScreenRules.h"
#include "pos/invoicing/screen/MailAccount.h"
#include "pos/invoicing/screen/StoredInvoiceActions.h"
#include "reporting/ReportData.h"
#include "ui_Facturacion.h"

namespace morva::core {
class AppContext;
}

namespace morva::invoicing {

class TFrmTimbrado;

// The invoice screen: unbilled notes, the customer and the notes of one
// invoice, "Generar Factura" by invoice mode, and the invoices made.
class TFrmFacturacion : public QWidget, public Ui::TFrmFacturacion, public core::PickCaller, private InvoiceOutput {
    Q_OBJECT
public:
    explicit TFrmFacturacion(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmFacturacion() override;

    // The refresh of every activation and of the end of each generation.
    void FormActivate();
    // Loads the customer of txtnocliente.
    void BuscaCliente();
    // From the sales screen: exactly the note just saved, and its customer.
    void takeSale(int nota, int cliente);
    // The customer chosen in the customer search.
    void takePick(const core::Pick& pick) override;
    // Batch invoicing: one invoice of `notes` for customer `cliente`, made as
    // "Generar Factura" makes it, with DesdeFacAutomatica set.
    void generateForBatch(qint64 cliente, const std::vector<qint64>& notes);

    std::vector<qint64> IndiceNotas;      // note of each line of ChkNotas
    std::vector<QString> IndiceFacturas;  // folio of each line of LstFacturas
    const NotesToInvoice& notesToInvoice() const { return toInvoice_; }
    const MailAccount& mailAccount() const { return account_; }
    std::optional<qint64> customer() const { return customer_; }
    // This workstation's last pre-invoice ("Previsualizar").
    const std::optional<PreInvoice>& preInvoice() const { return preInvoice_; }
    // The save dialog of "Guardar XML" and the preview of an invoice by its
    // print form; tests put their own in.
    std::function<QString(const QString& suggested)> chooseXmlFile;
    std::function<void(const QString& form, const report::ReportData& data)> showInvoiceReport;
    // Prints an invoice of a batch run; the print dialog only for its first.
    std::function<void(const QString& form, const report::ReportData& data, bool withDialog)> printInvoiceReport;

    bool Cargando = false;
    bool Previsualizar = false;
    bool Facturando = false;
    bool DesdeFacAutomatica = false;
    int ContadorImpresiones = 0;  // invoices printed in a batch run

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNotes(const std::vector<NoteRow>& rows);
    void showInvoices(const std::vector<InvoiceRow>& rows);
    void applyMode(int mode);
    void searchNotes();      // BtnBuscarClick
    void addCheckedNotes();  // BitBtn7Click
    void addTypedNote();     // BitBtn8Click
    void filterNotes();      // BitBtn10Click
    void generate();         // BitBtn1Click
    void runMode(int mode);
    void FacElectronica();  // mode 3, in FacturacionRemota.cpp
    RemoteInvoicing remoteInvoicing();
    // The mode-3 resend: the provider mails the invoice; the customer is cleared after.
    void resendRemote(const StoredInvoice& invoice);
    void preview();         // BitBtn14Click
    void consultBalance();  // BtnConsultarTimClick
    void cancelInvoice();   // BitBtn4Click
    // The notes, customer and option boxes of the invoice being made.
    InvoiceRequest request() const;
    // TimbradoFel33 over the installation's provider, its calls under `progress`.
    Cfdi33Invoicing cfdi33(TFrmTimbrado& progress);
    // Asks the provider about invoices left pending by a lost answer.
    void settlePending();
    void cleanUpAfterGeneration();
    void reprint();  // BitBtn2Click
    void resend();   // BitBtn6Click
    void saveXml();  // BtnXMLClick
    // The stamped invoice of the chosen line of LstFacturas, if any.
    std::optional<StoredInvoice> chosenInvoice();
    // EnviarCorreoFactura for an invoice's files, to its customer; when the
    // server did not take it, `failed` is shown with the sender's cause.
    void mail(const StoredInvoice& invoice, const InvoiceFileNames& files, const QString& signature,
              const QString& failed);
    // After stamping: the invoice's preview, and its e-mail when ConfCorreoAut is "1".
    void invoiceStored(const StoredInvoice& invoice) override;
    void storeRetention(int settingId, QLineEdit* box);
    std::optional<qint64> typedNumber(const QLineEdit* box);
    // The paper invoices (modes 1 and 2) and the bridge file (mode 4), in PaperAndBridgeModes.cpp.
    void paperInvoice(int mode);
    void reprintPaper(int mode);
    void FacFactureya();

    core::AppContext& ctx_;
    InvoiceLists lists_;
    NotesToInvoice toInvoice_;
    MailAccount account_;
    std::optional<qint64> customer_;  // QClientes
    std::optional<PreInvoice> preInvoice_;
    bool keepSelection_ = false;  // a refused paper invoice keeps its notes and customer on screen
    QElapsedTimer unanswered_;    // since the provider last left a pending invoice unanswered
};

}  // namespace morva::invoicing
