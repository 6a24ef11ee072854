/*
 * Gathers the datasets and variables of the cut's report and works out how the declared amounts
 * differ from the recorded ones. buildCutReport puts one CutFilter through Queries for the money
 * tables, while the declared row is read by its id and the company data is not filtered. Some
 * result sets are kept in locals because they serve twice, as datasets for the template and as
 * sources for CutTotals. The totals have to be computed before they are set as variables. Nothing
 * is written to the database.
 */
#include "pos/aftersales/cashcut/CutReport.h"

#include "pos/core/SettingsStore.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

using report::DataSet;

// Holds references to the database and the filter, so both must outlive it.
class Queries {
public:
    Queries(db::Database& db, const CutFilter& filter) : db_(db), filter_(filter) {}

    // `sql` with "%1" replaced by the filter on the table's rows.
    DataSet read(const QString& sql, const QString& dateColumn = QStringLiteral("Fecha"),
                 const QString& prefix = QString()) {
        QVariantMap params;
        const QString where = filter_.where(db_.dialect(), params, dateColumn, prefix);
        // The condition replaces the lowest numbered placeholder left in the text, so a query must
        // arrive with its own values filled in and only %1 still open.
        QSqlQuery query = db_.exec(sql.arg(where), params);
        return DataSet::fromQuery(query);
    }

private:
    db::Database& db_;
    const CutFilter& filter_;
};

// A column of the first row; 0 for no row or an empty sum.
double first(const DataSet& set, const char* field) {
    const int column = set.fieldIndex(QLatin1String(field));
    if (set.rowCount() == 0 || column < 0) return 0;
    return set.value(0, column).toDouble();
}

// An excluded part still gets a dataset with its field names and one row of zeros, so the template
// finds the same fields either way.
DataSet zeros(const QStringList& fields) {
    DataSet set(fields);
    set.addRow(QVariantList(fields.size(), 0.0));
    return set;
}

// Sales lines by one tax's rate: the rate, the sales before taxes and the tax.
DataSet taxBreakdown(Queries& q, const QString& rate, const QString& total, const QString& as, bool excluded) {
    if (excluded) return zeros({rate, QStringLiteral("venta"), as});
    // The four arguments are replaced in a single pass, so %4 becomes a literal %1 that read later
    // fills with the filter. For IVA the text selects IVA AS IVA and SUM(TotalIVA) AS totaldesiva,
    // grouped by IVA, which gives one row per rate.
    return q.read(QStringLiteral("SELECT %1 AS %1, SUM(PrecioSIVA * Cantidad) AS venta, SUM(%2) AS %3 "
                                 "FROM tbl_app_kardex WHERE %4 GROUP BY %1 ORDER BY %1")
                      .arg(rate, total, as, QStringLiteral("%1")));
}

// The customer's Id gets an alias because the joined queries also select k.Id. Credito and
// Referencia are left out of this shared list; FDPagos adds them under aliases, since its own
// table has columns with the same names.
const char* kCustomerColumns =
    "c.Id AS IdCliente, c.Nombre, c.Telefono, c.Correo, c.RazonSocial, c.RFC, c.Direccion, c.Colonia, c.Ciudad, "
    "c.Estado, c.CP, c.Numeroext, c.Numeroint, c.Localidad, c.LimiteCredito, c.DiasCredito, c.TipoDePagoPlazos, "
    "c.Descuento AS DescuentoCliente, c.Categoria, c.Vendedor, c.Monedero, c.Precio, c.CodigoContable, c.IdNomina, "
    "c.CodigoSegmentoNegocio";

}  // namespace

CutReport buildCutReport(db::Database& db, const CutFilter& filter, qint64 declaredId, const CutExclusions& exclusions,
                         const QString& cajero) {
    Queries q(db, filter);
    CutReport out;
    report::ReportData& r = out.data;
    const QString yes = db.dialect().boolean(true);
    const QString no = db.dialect().boolean(false);

    r.setDataSet(QStringLiteral("frxDBDataset1"), core::companyData(db));

    const DataSet ventas = q.read(QStringLiteral(
        "SELECT Tipo, SUM(Total) AS total1, SUM(EfectivoPagado) AS efectivo1, SUM(Tarjeta) AS tarjeta1, "
        "SUM(Cheque) AS cheque1, SUM(Monedero) AS monedero1 FROM tbl_app_saldos WHERE %1 GROUP BY Tipo ORDER BY Tipo"));
    // The filter is not applied here, so the declared row is found whatever mode the cut runs in.
    // totalefe adds the opening fund to the declared cash for the template.
    QSqlQuery capturados = db.exec(QStringLiteral("SELECT *, Efectivo + SaldoInicial AS totalefe "
                                                  "FROM tbl_app_cortedecaja WHERE Id = :id"),
                                   {{QStringLiteral("id"), declaredId}});
    const DataSet declared = DataSet::fromQuery(capturados);
    const DataSet sumaRetiros = q.read(
        QStringLiteral("SELECT SUM(Cantidad) AS cantidadretirada FROM tbl_app_KardexRetiros WHERE %1"));
    const DataSet sumasPagos = q.read(
        QStringLiteral("SELECT SUM(Efectivo) AS totefectivo, SUM(Tarjeta) AS tottarjeta, SUM(Cheque) AS totcheque "
                       "FROM tbl_app_kardexcredito WHERE %1"));
    // Cancelled payments are left out of the sums. Passing "%1" as the first argument puts the
    // placeholder back, so only %2 is filled now and the filter can still go in later; the queries
    // below use the same device.
    const DataSet sumasApartados = q.read(
        QStringLiteral("SELECT SUM(Efectivo) AS totefectivo, SUM(Tarjeta) AS tottarjeta "
                       "FROM tbl_app_saldospagosapartados WHERE Cancelado = %2 AND %1")
            .arg(QStringLiteral("%1"), no));

    r.setDataSet(QStringLiteral("frxDBDataset2"), ventas);
    r.setDataSet(QStringLiteral("FDCapturados"), declared);
    // The left join keeps withdrawals whose Motivo matches no category. The prefix ties the
    // filter's columns to the withdrawals table, so a column of the same name in the joined table
    // cannot make them ambiguous.
    r.setDataSet(
        QStringLiteral("FDRetiros"),
        q.read(QStringLiteral("SELECT r.Id, r.Fecha, r.Cantidad, r.Responsable, r.Motivo, r.Usuario, r.Corte, "
                              "f.Id AS IdCategorias, f.Categoria FROM tbl_app_KardexRetiros r "
                              "LEFT JOIN tbl_app_categoriasfinanzas f ON r.Motivo = f.Id WHERE %1 ORDER BY r.Id"),
               QStringLiteral("Fecha"), QStringLiteral("r.")));
    r.setDataSet(QStringLiteral("FDTotalCredito"),
                 q.read(QStringLiteral("SELECT SUM(Cantidad) AS totalcreditos FROM tbl_app_credito WHERE %1")));
    r.setDataSet(
        QStringLiteral("FDCreditos"),
        q.read(QStringLiteral("SELECT k.Id, k.Cliente, k.Cantidad, k.Documento, k.Fecha, k.Pagado, "
                              "k.FechaVencimiento, k.Saldo, k.Status, k.Usuario, k.Corte, k.FechaLiquidacion, %2 "
                              "FROM tbl_app_credito k LEFT JOIN tbl_app_clientes c ON k.Cliente = c.Id "
                              "WHERE %1 ORDER BY k.Id")
                   .arg(QStringLiteral("%1"), QLatin1String(kCustomerColumns)),
               QStringLiteral("Fecha"), QStringLiteral("k.")));
    // The left join keeps payments whose customer is no longer found, with the customer's columns
    // empty.
    r.setDataSet(
        QStringLiteral("FDPagos"),
        q.read(QStringLiteral("SELECT k.Id, k.Credito, k.Cantidad, k.Fecha, k.Saldo, k.Documento, k.Status, "
                              "k.Cliente, k.Efectivo, k.Tarjeta, k.Cheque, k.Usuario, k.Corte, k.TipoPago, "
                              "k.Referencia, c.Credito AS CreditoCliente, c.Referencia AS ReferenciaCliente, %2 "
                              "FROM tbl_app_kardexcredito k LEFT JOIN tbl_app_clientes c ON k.Cliente = c.Id "
                              "WHERE %1 ORDER BY k.Id")
                   .arg(QStringLiteral("%1"), QLatin1String(kCustomerColumns)),
               QStringLiteral("Fecha"), QStringLiteral("k.")));
    r.setDataSet(QStringLiteral("FDTotalesPagoCredito"), sumasPagos);
    // Day mode goes by the cancellation date, so a sale from an earlier day that was cancelled
    // today belongs to today's cut. Shift mode ignores the date column.
    r.setDataSet(QStringLiteral("FdCancelaciones"),
                 q.read(QStringLiteral("SELECT * FROM tbl_app_saldoscanceladas WHERE %1 ORDER BY Id"),
                        QStringLiteral("FechaCancelacion")));
    r.setDataSet(QStringLiteral("DSTotalApartados"),
                 q.read(QStringLiteral("SELECT SUM(Total) AS totalapartados FROM tbl_app_saldos "
                                       "WHERE Apartado = %2 AND %1")
                            .arg(QStringLiteral("%1"), yes)));
    r.setDataSet(QStringLiteral("DSSumaPagosApar"), sumasApartados);
    // This list has no condition on Cancelado, so cancelled payments appear in it although
    // DSSumaPagosApar does not count them.
    r.setDataSet(QStringLiteral("DSPagosApartados"),
                 q.read(QStringLiteral("SELECT p.*, c.Nombre AS NombreCliente FROM tbl_app_saldospagosapartados p "
                                       "LEFT JOIN tbl_app_clientes c ON p.Cliente = c.Id WHERE %1 ORDER BY p.Id"),
                        QStringLiteral("Fecha"), QStringLiteral("p.")));
    if (exclusions.notas) {
        r.setDataSet(QStringLiteral("DSNotas"), zeros({QStringLiteral("PrimerNota"), QStringLiteral("UltimaNota")}));
    } else {
        // Day mode counts the day's notes of every user.
        CutFilter notes = filter;
        // The copy leaves the caller's filter untouched for the tax queries below. Shift mode
        // keeps its user, because there 0 would match only rows stored with user 0.
        if (!filter.porTurno) notes.usuario = 0;
        Queries nq(db, notes);
        r.setDataSet(QStringLiteral("DSNotas"),
                     nq.read(QStringLiteral("SELECT MIN(Id) AS PrimerNota, MAX(Id) AS UltimaNota FROM tbl_app_saldos "
                                            "WHERE %1")));
    }
    // Each tax has its own exclusion flag, so leaving out one breakdown does not affect the other
    // two.
    r.setDataSet(QStringLiteral("DSDesgloceIVA"), taxBreakdown(q, QStringLiteral("IVA"), QStringLiteral("TotalIVA"),
                                                               QStringLiteral("totaldesiva"), exclusions.iva));
    r.setDataSet(QStringLiteral("DSDesgloceIEPS"), taxBreakdown(q, QStringLiteral("IEPS"), QStringLiteral("TotalIEPS"),
                                                                QStringLiteral("totaldesieps"), exclusions.ieps));
    r.setDataSet(QStringLiteral("DsDesgloceISH"), taxBreakdown(q, QStringLiteral("ISH"), QStringLiteral("TotalISH"),
                                                               QStringLiteral("totaldeISH"), exclusions.ish));

    CutTotals& t = out.totals;
    // This is the cash expected in the drawer, so the opening fund is added and the withdrawals
    // are subtracted.
    t.totalefectivo = first(ventas, "efectivo1") - first(sumaRetiros, "cantidadretirada") +
                      first(sumasPagos, "totefectivo") + first(declared, "SaldoInicial") +
                      first(sumasApartados, "totefectivo");
    t.totaltarjetas = first(ventas, "tarjeta1") + first(sumasPagos, "tottarjeta") + first(sumasApartados, "tottarjeta");
    // Layaway payments have no part here, because their query sums only cash and cards.
    t.totalcheques = first(ventas, "cheque1") + first(sumasPagos, "totcheque");
    // Dollars are converted at the rate stored with the declaration. Declaring 500 in cash and 20
    // dollars at 18 gives 860; against an expected 900 the difference is -40, so a negative value
    // means money is short and a positive one means there is too much.
    t.difefectivo = first(declared, "Efectivo") + first(declared, "Dolares") * first(declared, "TipoDeCambio") -
                    t.totalefectivo;
    t.diftarjetas = first(declared, "Tarjeta") - t.totaltarjetas;
    t.difcheques = first(declared, "Cheques") - t.totalcheques;

    // The template gets the same figures that the caller receives in CutTotals, so the paper and
    // the returned totals agree.
    r.setVariable(QStringLiteral("totalefectivo"), t.totalefectivo);
    r.setVariable(QStringLiteral("totaltarjetas"), t.totaltarjetas);
    r.setVariable(QStringLiteral("totalcheques"), t.totalcheques);
    r.setVariable(QStringLiteral("difefectivo"), t.difefectivo);
    r.setVariable(QStringLiteral("diftarjetas"), t.diftarjetas);
    r.setVariable(QStringLiteral("difcheques"), t.difcheques);
    r.setVariable(QStringLiteral("Cajero"), cajero);
    return out;
}

}  // namespace morva::aftersales
