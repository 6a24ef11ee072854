/*
 * Gathers the data of a stored count or transfer from the database and turns it into a printed
 * document through a report template. The data methods return a ReportData that the caller hands
 * to document(), preview() or design() together with the template's name, so name and data must
 * belong together. Preview and design turn a template fault into a message, while document() lets
 * it through. Database errors are not caught here.
 */
#include "pos/goods/stock/StockDocuments.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "reporting/TemplateLocator.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::goods {

// With no count stored MAX is null and COALESCE makes it 0, so the sheet's query still runs and
// gives the editor a dataset.
report::ReportData StockDocuments::latestCountSheet() const {
    return countSheet(ctx_.cnn()
                          .scalar(QStringLiteral("select COALESCE(MAX(Id), 0) from tbl_app_saldosinventariofisico"))
                          .toLongLong());
}

report::ReportData StockDocuments::latestTransferVoucher() const {
    return transferVoucher(
        ctx_.cnn()
            .scalar(QStringLiteral("select COALESCE(MAX(Id), 0) from tbl_app_saldostraspasosalmacenes"))
            .toLongLong());
}

// There is one row per counted line, with the header's fields repeated on each. The aliases keep
// the header's Id, Fecha and Total apart from the line's columns of the same names, and the left
// join keeps lines whose header is gone.
report::ReportData StockDocuments::countSheet(qint64 saldo) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral(
            "select A.Id, A.Saldo, A.Codigo, A.CBarras, A.CProveedor, A.Nombre, A.Cantidad, A.Existencia, "
            "A.Diferencia, A.Costo, A.Total, A.Motivo, A.Fecha, B.Id AS IdSaldos, B.Fecha AS FechaSaldos, "
            "B.Usuario, B.Total AS TotalSaldos, B.Almacen from tbl_app_kardexinventariofisico A "
            "left join tbl_app_saldosinventariofisico B on A.Saldo = B.Id where A.Saldo = :saldo order by A.Id"),
        {{QStringLiteral("saldo"), saldo}});
    report::ReportData data;
    data.setDataSet(QStringLiteral("DSTicketInvFis"), report::DataSet::fromQuery(q));
    return data;
}

// Codigo holds the product's id here. The barcode, supplier code and price are looked up when the
// voucher is read, so a reprint shows today's values, and nulls if the product no longer exists.
// The count sheet instead prints the codes stored with its lines.
report::ReportData StockDocuments::transferVoucher(qint64 saldo) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select A.*, B.Id AS IdSaldos, B.AlmacenOrigen AS AlmacenOrigenSaldos, "
                       "B.AlmacenDestino AS AlmacenDestinoSaldos, B.AlmacenOrigenNom, B.AlmacenDestinoNom, "
                       "B.Fecha AS FechaSaldos, B.Usuario AS UsuarioSaldos, "
                       "(select P.CodigoDeBarras from tbl_app_productos P where P.Id = A.Codigo) AS CodBarrasProd, "
                       "(select P.CodigoProveedor from tbl_app_productos P where P.Id = A.Codigo) AS CodProveedorProd, "
                       "(select P.Precio1 from tbl_app_productos P where P.Id = A.Codigo) AS Precio1 "
                       "from tbl_app_kardextraspasosalmacenes A left join tbl_app_saldostraspasosalmacenes B "
                       "on A.Saldo = B.Id where A.Saldo = :saldo order by A.id"),
        {{QStringLiteral("saldo"), saldo}});
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdatatrasalm"), report::DataSet::fromQuery(q));
    data.setDataSet(QStringLiteral("FDDatosPrincipal"), core::companyData(ctx_.cnn()));
    // This is the moment of printing and changes on a reprint; the transfer's own date is
    // FechaSaldos.
    data.setVariable(QStringLiteral("FechaImpresion"), ctx_.clock().now());
    return data;
}

// The locator is made anew per call, so the current system path is used. Its company folder is
// passed on to the layout along with the template.
report::Document StockDocuments::document(const QString& name, const report::ReportData& data) const {
    const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
    return report::layoutReport(locator.load(name), data, locator.companyFolder());
}

void StockDocuments::preview(const QString& name, const report::ReportData& data, const QString& caption) const {
    try {
        // Laid out before looking for the main window, so a template fault is reported even when
        // there is no window to show it in. It also means that no preview window is created for a
        // failed layout.
        report::Document laid = document(name, data);
        if (!ctx_.mainWindow()) return;
        auto* window = new report::PreviewWindow;
        window->setWindowTitle(caption);
        window->setDocument(std::move(laid));
        ctx_.mainWindow()->openWidget(window);
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void StockDocuments::design(const QString& name, const report::ReportData& data, QWidget* parent) const {
    try {
        // Creating and running the editor both stand inside the try, so a ReportError from either
        // ends as a message. The call returns when the dialog closes.
        report::TemplateEditor editor(
            report::TemplateLocator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder()), name, data,
            parent);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::goods
