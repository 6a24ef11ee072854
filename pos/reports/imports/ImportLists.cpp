/*
 * Ties the lists of the import window to sheet columns and to the table that remembers the last
 * choice. The two fixed tables drive the window: it looks up its widgets by the names in them and
 * uses the list name as the key of the choices it hands to an import. rememberedColumns reads and
 * rememberColumns writes one database row, which products and customers share, each through its
 * own columns. Column names are remembered rather than positions, so a choice survives a sheet
 * whose columns have moved.
 */
#include "pos/reports/imports/ImportLists.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "schema/Database.h"

namespace morva::reports {

// Built at the first call and kept until the program ends, so the window's tabs can hold a
// reference to it. The first and third texts must equal the object names of a combo box and a tool
// button in the form, as the window finds both with findChild. TxtClaveSAT has no memory column
// and therefore starts without a choice on each sheet shown.
const QList<ImportList>& productLists() {
    static const QList<ImportList> lists = {
        {"TxtProducto", "Nombre de Producto", "BitBtn4", "NombreProducto"},
        {"TxtCosto", "Costo", "BitBtn3", "Costo"},
        {"txtprecio", "Precio 1", "BitBtn8", "Precio1"},
        {"txtprecio2", "Precio 2", "BitBtn7", "Precio2"},
        {"txtprecio3", "Precio 3", "BitBtn6", "Precio3"},
        {"txtprecio4", "Precio 4", "BitBtn9", "Precio4"},
        {"txtprecio5", "Precio 5", "BitBtn13", "Precio5"},
        {"txtcodigobarras", "Código de Barras (Utilizado para detectar registros existentes para actualizarlos)",
         "BitBtn14", "CodigoBarras"},
        {"txtcodproveedor", "Código de Proveedor", "BitBtn5", "CodigoProveedor"},
        {"txtfamilia", "Familia", "BitBtn12", "Familia"},
        {"txtproveedor", "Proveedor", "BitBtn11", "Proveedor"},
        {"TxtMinimo", "Minimo", "BitBtn17", "Minimo"},
        {"txtmaximo", "Máximo", "BitBtn16", "Maximo"},
        {"txtexistencia", "Existencia", "BitBtn15", "Existencia"},
        {"TxtGravable", "Gravable (Si/No)", "BitBtn18", "Gravable"},
        {"TxtTipo", "Tipo de Producto (U/F/C/I)", "BitBtn10", "TipoProducto"},
        {"TxtId", "ID Interno", "BitBtn19", "IDInterno"},
        {"TxtUnidad", "Clave Unidad SAT", "BitBtn20", "UnidadMedida"},
        {"TxtClaveSAT", "Clave Prod/Serv SAT", "BitBtn52", ""},
        {"TxtIEPS", "IEPS", "BitBtn21", "IEPS"},
        {"TxtISH", "ISH", "BitBtn22", "ISH"},
        {"TxtInfoExtra", "Información Extra", "BitBtn23", "InformacionExtra"},
        {"TxtGanancia", "Ganancia", "BitBtn24", "Ganancia"},
        {"TxtMarca", "Marca", "BitBtn25", "Marca"},
    };
    return lists;
}

// Here the memory column has the same name as the list in each entry, unlike the product lists,
// where TxtCosto is kept in Costo.
const QList<ImportList>& customerLists() {
    static const QList<ImportList> lists = {
        {"TxtCId", "Id (No. Identificador)", "BitBtn28", "TxtCId"},
        {"TxtCCategoria", "Categoría", "BitBtn47", "TxtCCategoria"},
        {"TxtCNombre", "Nombre", "BitBtn29", "TxtCNombre"},
        {"TxtCTelefono", "Teléfono", "BitBtn38", "TxtCTelefono"},
        {"TxtCCorreo", "Correo", "BitBtn49", "TxtCCorreo"},
        {"TxtCCorreo2", "Correo 2", "BitBtn48", "TxtCCorreo2"},
        {"TxtCRazonSocial", "Razón Social", "BitBtn32", "TxtCRazonSocial"},
        {"TxtCRFC", "RFC", "BitBtn31", "TxtCRFC"},
        {"TxtCCalle", "Calle", "BitBtn30", "TxtCCalle"},
        {"TxtCNumeroExt", "Numero Exterior", "BitBtn33", "TxtCNumeroExt"},
        {"TxtCNumeroInt", "Número Interior", "BitBtn37", "TxtCNumeroInt"},
        {"TxtCColonia", "Colonia", "BitBtn27", "TxtCColonia"},
        {"TxtCLocalidad", "Localidad", "BitBtn36", "TxtCLocalidad"},
        {"TxtCMunicipio", "Municipio", "BitBtn35", "TxtCMunicipio"},
        {"TxtCEstado", "Estado", "BitBtn41", "TxtCEstado"},
        {"TxtCCP", "C.P.", "BitBtn40", "TxtCCP"},
        {"TxtCReferencia", "Referencia", "BitBtn39", "TxtCReferencia"},
        {"TxtCCredito", "Crédito(Si/No)", "BitBtn34", "TxtCCredito"},
        {"TxtCLimiteCredito", "Limite de Crédito", "BitBtn42", "TxtCLimiteCredito"},
        {"TxtCDiasCredito", "Días de Crédito", "BitBtn45", "TxtCDiasCredito"},
        {"TxtCTipoPagoPlazos", "Tipo Pago Plazos(S/Q/M)", "BitBtn46", "TxtCTipoPagoPlazos"},
        {"TxtCPrecio", "Precio(1/2/3/4/5)", "BitBtn44", "TxtCPrecio"},
        {"TxtCDescuento", "Descuento", "BitBtn43", "TxtCDescuento"},
        {"TxtCVendedor", "Vendedor", "BitBtn51", "TxtCVendedor"},
    };
    return lists;
}

namespace {

// MIN over an empty table still gives one row, holding NULL, so a null result means that there is
// no memory row yet. Should there be several rows, reader and writer both settle on the lowest Id.
QVariant memoryRow(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT MIN(Id) FROM Tbl_Hist_ImportacionExcel"));
}

}  // namespace

QHash<QString, QString> rememberedColumns(db::Database& db, const QList<ImportList>& lists) {
    QHash<QString, QString> remembered;
    const QVariant id = memoryRow(db);
    if (id.isNull()) return remembered;
    // All columns are fetched and looked up by name afterwards, so a column the table lacks costs
    // only its own list and does not make the statement fail.
    QSqlQuery row = db.exec(QStringLiteral("SELECT * FROM Tbl_Hist_ImportacionExcel WHERE Id = :id"), {{"id", id}});
    if (!row.next()) return remembered;
    const QSqlRecord record = row.record();
    for (const ImportList& each : lists) {
        if (each.memory.isEmpty()) continue;
        const int at = record.indexOf(each.memory);
        // A NULL column is stored as an empty text and still counts as remembered; only a missing
        // column leaves the list out of the result.
        if (at >= 0) remembered.insert(each.list, row.value(at).toString());
    }
    return remembered;
}

void rememberColumns(db::Database& db, const QList<ImportList>& lists, const QHash<QString, QString>& chosen) {
    QVariantMap values;
    QStringList assignments;
    for (const ImportList& each : lists) {
        if (each.memory.isEmpty()) continue;
        // Lists without a choice are written too, which wipes the name an earlier import left
        // there.
        values.insert(each.memory, chosen.value(each.list));
        // arg replaces both places of %1, so Costo gives "Costo = :Costo" and the marker matches
        // the key put into values.
        assignments << QStringLiteral("%1 = :%1").arg(each.memory);
    }
    // The search for the row and the write share one transaction, so the Id found still belongs to
    // the row being updated.
    db.transaction([&] {
        const QVariant id = memoryRow(db);
        if (id.isNull()) {
            db.insert(QStringLiteral("Tbl_Hist_ImportacionExcel"), values);
            return;
        }
        // The id goes into a copy, which keeps values to the remembered columns alone; the insert
        // above leaves Id to the table.
        QVariantMap params = values;
        params.insert(QStringLiteral("id"), id);
        // Only the columns of the given lists are set, so saving customer choices leaves the
        // product choices in the same row alone.
        db.exec(QStringLiteral("UPDATE Tbl_Hist_ImportacionExcel SET %1 WHERE Id = :id").arg(assignments.join(", ")),
                params);
    });
}

}  // namespace morva::reports
