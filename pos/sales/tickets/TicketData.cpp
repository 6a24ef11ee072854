/*
 * Builds the datasets that the ticket templates read. For the lines, a source function describes
 * one kind of document as two tables and a set of SQL expressions, and readTicketLines turns that
 * description and a document number into a single query. The column list fixes names and order for
 * every kind, so a source states only what differs. The remaining functions return small datasets
 * about the customer, the note's extra data and the total in words.
 */
#include "pos/sales/tickets/TicketData.h"

#include <cmath>

#include "common/Decimal.h"
#include "common/NumLetra.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// The columns of "Fdata" in order; those not given by a document come from
// the line of the same name.
const QStringList& ticketColumns() {
    // Names are separated by exactly one space, also where one literal continues in the next: a
    // missing space would join two names and a double one would add an empty name.
    static const QStringList columns =
        QString::fromLatin1(
            "Id Codigo Nombre Precio Cantidad Subtotal Total Fecha Tipo Saldo Costo TotalIVA SubtotalIVA PrecioSIVA "
            "PrecioEspecial IEPS TotalIEPS ISH TotalISH PrecioEspecialSIVA DescuentoProd efectivo cambio tarjeta "
            "cheque "
            "InfoDesc Dolares TC SaldoAnt SaldoActual Descuento InformacionExtra PagoMonedero Vendedor FechaVen "
            "CodProveedor CodBarras DescripcionProd NomFamilia Unidad NomUsuario Barcode")
            .split(QLatin1Char(' '));
    return columns;
}

// Columns read from the product, its family, its unit and the line's user.
const QHash<QString, QString>& productColumns() {
    // The prefixes are the table aliases of the query in readTicketLines and must change along
    // with them.
    static const QHash<QString, QString> columns = {
        {"CodProveedor", "P.CodigoProveedor"}, {"CodBarras", "P.CodigoDeBarras"},
        {"DescripcionProd", "P.Descripcion"},  {"NomFamilia", "F.Nombre"},
        {"Unidad", "U.Abreviatura"},           {"NomUsuario", "US.Nombre"}};
    return columns;
}

}  // namespace

// The header, product, family, unit and user are left joined, so a line still prints when one of
// them no longer exists, with null in those columns. A document without lines gives a dataset
// without rows.
report::DataSet readTicketLines(db::Database& db, const TicketLineSource& source, int documentId) {
    QStringList select;
    for (const QString& name : ticketColumns()) {
        // The source's expression wins, then the product column, then the line's own column.
        // Codigo becomes "A.Codigo AS Codigo", while NomUsuario is US.Nombre unless the source
        // replaces it, as a transfer does with 'Admin'. The lookup is case-sensitive, and a source
        // entry whose name is not in the column list is ignored.
        QString expr = source.columns.value(name, productColumns().value(name, QStringLiteral("A.") + name));
        select << expr + QStringLiteral(" AS ") + name;
    }
    // Table names and expressions are inserted as SQL text and must come from code; only the
    // document number is bound. A.Id settles the order of lines with equal names.
    const QString sql =
        QStringLiteral(
            "SELECT %1 FROM %2 A LEFT JOIN %3 S ON S.Id = A.Saldo "
            "LEFT JOIN tbl_app_productos P ON P.Id = A.Codigo LEFT JOIN tbl_app_familias F ON F.Id = P.Familia "
            "LEFT JOIN Tbl_App_Unidades U ON U.Id = P.Unidad LEFT JOIN tbl_app_usuarios US ON US.Id = A.Usuario "
            "WHERE A.Saldo = :id ORDER BY %4")
            .arg(select.join(QStringLiteral(", ")), source.lineTable, source.headerTable,
                 source.alphabetical ? QStringLiteral("A.Nombre, A.Id") : QStringLiteral("A.Id"));
    QSqlQuery query = db.exec(sql, {{"id", documentId}});
    return report::DataSet::fromQuery(query);
}

// Columns taken from S repeat the header's value on each line, so a note of three lines carries
// its Efectivo three times; read them from one row and do not add them up. The database is needed
// here only for its dialect, which writes the Barcode expression: the letter R followed by the
// note number.
TicketLineSource saleNoteLines(db::Database& db, bool alphabetical) {
    const db::Dialect& d = db.dialect();
    return {QStringLiteral("tbl_app_kardex"),
            QStringLiteral("tbl_app_saldos"),
            {{"SubtotalIVA", "A.SubTotalIVA"},
             {"DescuentoProd", "A.Descuento"},
             {"efectivo", "S.Efectivo"},
             {"cambio", "S.Cambio"},
             {"tarjeta", "S.Tarjeta"},
             {"cheque", "S.Cheque"},
             {"InfoDesc", "S.InfoDescuento"},
             {"Dolares", "S.Dolares"},
             {"TC", "S.TipoDeCambio"},
             {"SaldoAnt", "S.SaldoAnterior"},
             {"SaldoActual", "S.SaldoActual"},
             {"Descuento", "S.Descuento"},
             {"InformacionExtra", "S.InfoExtra"},
             {"PagoMonedero", "S.Monedero"},
             {"Vendedor", "(SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = S.Vendedor)"},
             // The earliest due date, so that every printing of a note agrees.
             {"FechaVen", "(SELECT MIN(C.fechavencimiento) FROM tbl_app_credito C WHERE C.Documento = A.Saldo)"},
             {"Barcode", d.concat({QStringLiteral("'R'"), d.numberText(QStringLiteral("A.Saldo"))})}},
            alphabetical};
}

namespace {

// Columns that a remission or a transfer fills with nothing: they belong to
// sale notes and layaways.
void leaveEmpty(QHash<QString, QString>& columns, const char* names) {
    // An insert replaces an expression given earlier under the same name, so a column the document
    // does fill must not be listed here.
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        columns.insert(name, QStringLiteral("NULL"));
}

// A constant that keeps a column numeric where a document has no such value.
void keepNumeric(QHash<QString, QString>& columns, const char* names, const char* value) {
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        columns.insert(name, QLatin1String(value));
}

}  // namespace

// Columns named neither here nor among the product columns are read from the remission line
// itself, including the IEPS and ISH amounts that a transfer replaces with constants.
TicketLineSource remissionLines(db::Database& db, bool alphabetical) {
    const db::Dialect& d = db.dialect();
    QHash<QString, QString> columns{
        {"efectivo", "S.Efectivo"},
        {"TC", "S.TipoDeCambio"},
        {"InformacionExtra", "S.InfoExtra"},
        {"Vendedor", "(SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = S.Vendedor)"},
        {"Barcode", d.concat({QStringLiteral("'R'"), d.numberText(QStringLiteral("A.Saldo"))})}};
    // Not zero, but it rounds to 0.00 at two decimals.
    keepNumeric(columns, "DescuentoProd PrecioEspecialSIVA", "0.0001");
    leaveEmpty(columns, "cambio tarjeta cheque InfoDesc Dolares SaldoAnt SaldoActual Descuento PagoMonedero FechaVen");
    return {QStringLiteral("tbl_app_kardexremisiones"), QStringLiteral("tbl_app_saldosremisiones"), columns,
            alphabetical};
}

// Needs no dialect, since the barcode is the product's own and not one built from the document
// number. Vendedor is not given, so it is read from the transfer line and not from the header.
TicketLineSource transferReprintLines() {
    // The subtotal before tax is worked out per line: a PrecioSIVA of 80 and a Cantidad of 3 give
    // 240.
    QHash<QString, QString> columns{{"SubtotalIVA", "A.PrecioSIVA * A.Cantidad"},
                                    {"efectivo", "S.Efectivo"},
                                    {"cambio", "S.Cambio"},
                                    {"tarjeta", "S.Tarjeta"},
                                    {"cheque", "S.Cheque"},
                                    {"InfoDesc", "S.InfoDescuento"},
                                    {"Descuento", "S.Descuento"},
                                    {"NomUsuario", "'Admin'"},
                                    {"Barcode", "P.CodigoDeBarras"}};
    keepNumeric(columns, "IEPS TotalIEPS", "0.001");
    keepNumeric(columns, "ISH TotalISH DescuentoProd PrecioEspecialSIVA", "0.0001");
    leaveEmpty(columns, "Dolares TC SaldoAnt SaldoActual InformacionExtra PagoMonedero FechaVen");
    return {QStringLiteral("tbl_app_kardextraspasos"), QStringLiteral("tbl_app_saldostraspasos"), columns, false};
}

report::DataSet customerRow(db::Database& db, int cliente) {
    QSqlQuery query = domain::CustomerRows(db).whole(cliente);
    return report::DataSet::fromQuery(query);
}

report::DataSet noteExtraData(db::Database& db, int nota) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM Tbl_App_SaldosDatosExtras WHERE Nota = :nota"),
                              {{"nota", nota}});
    return report::DataSet::fromQuery(query);
}

// There is a row even when nothing is owed, unlike customerRow, which can come back empty.
report::DataSet customerDebt(db::Database& db, int cliente) {
    const double total = domain::CreditRows(db).owedBy(cliente);
    return report::DataSet({QStringLiteral("total")}, {{total}});
}

report::DataSet totalInWords(double total) {
    // The sign is dropped before the amount is put into words: -120 reads the same as 120.
    return report::DataSet({QStringLiteral("totalletra")},
                           {{QString::fromStdString(importeConLetra(std::fabs(r2(total))))}});
}

}  // namespace morva::sales
