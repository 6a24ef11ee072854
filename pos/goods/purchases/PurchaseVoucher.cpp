/*
 * Builds the voucher of a stored purchase by querying its lines joined to their header and laying
 * the rows out with the company's template. The template is loaded afresh for each document, and a
 * ReportError is left to the caller, as showPreview expects.
 */
#include "pos/goods/purchases/PurchaseVoucher.h"

#include "pos/core/AppContext.h"
#include "reporting/Layout.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"

namespace morva::goods {

report::ReportData PurchaseVoucher::latestData() const {
    // With no purchases MAX is NULL and COALESCE turns it into 0, so the query still runs and the
    // dataset is still set.
    return data(
        ctx_.cnn().scalar(QStringLiteral("select COALESCE(MAX(Id), 0) from tbl_app_saldoscompras")).toLongLong());
}

report::ReportData PurchaseVoucher::data(qint64 compra) const {
    // The left joins keep a line whose supplier, warehouse, product or user is gone. The header's
    // Fecha and Subtotal are renamed because k.* already brings columns with those names.
    QSqlQuery qcompra = ctx_.cnn().exec(
        QStringLiteral(
            "select k.*, s.Fecha as FechaCompra, s.Id as numcompra, s.Flete, s.OtrosGastos, s.Descuento, s.IVA, "
            "s.IEPS, s.IVATot as IvaTot, s.Subtotal as SubSIVA, pr.Nombre as NomProveedor, s.Documento as numfactura, "
            "s.TipoPago as condicionfac, COALESCE(a.Almacen, '') as NomAlmacen, p.Precio1, p.Precio2, p.Precio3, "
            "p.Precio4, p.Precio5, u.Nombre as NomUsuario, p.CodigoDeBarras as CodBarras, "
            "p.CodigoProveedor as CodProveedor "
            "from tbl_app_kardexcompras k join tbl_app_saldoscompras s on k.Saldo = s.Id "
            "left join tbl_app_proveedores pr on s.Proveedor = pr.Id "
            "left join tbl_app_almacenes a on s.Almacen = a.Id "
            "left join tbl_app_productos p on k.Codigo = p.Id "
            "left join tbl_app_usuarios u on s.Usuario = u.Id "
            "where k.Saldo = :saldoid order by k.Id"),
        {{QStringLiteral("saldoid"), compra}});
    report::ReportData data;
    data.setDataSet(QStringLiteral("FDCompra"), report::DataSet::fromQuery(qcompra));
    return data;
}

report::Document PurchaseVoucher::document(qint64 compra) const {
    const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
    return report::layoutReport(locator.load(kTemplate), data(compra), locator.companyFolder());
}

}  // namespace morva::goods
