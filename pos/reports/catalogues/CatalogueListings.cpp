/*
 * Turns the choices of the catalogue and document screens into report requests, each a template
 * name with its SQL data sets, bound parameters and variables. Dates, ids and states travel as
 * bound parameters, while column names, sort keys and dialect-specific expressions are spliced
 * into the text from fixed choices. The data set names and column aliases are what the templates
 * refer to, so they have to keep their exact spelling. Nothing here rejects an empty selection;
 * the screens do that before they call.
 */
#include "pos/reports/catalogues/CatalogueListings.h"

#include "common/Decimal.h"

namespace morva::reports {

namespace {

// What a price column prints when its box is not ticked.
const QString kUnticked = QStringLiteral("0.01");

// The alias is a parameter so that one query can join the users table twice, as the cancelled
// remissions do with U and X.
QString userJoin(const QString& alias, const QString& userColumn) {
    return QStringLiteral(" LEFT JOIN tbl_app_usuarios %1 ON %1.Id = %2").arg(alias, userColumn);
}

}  // namespace

// Builds five price columns and a cost column whatever is ticked, so the template finds the same
// names each time. The choice only changes the value behind each alias.
ReportRequest CatalogoProductosOptions::request(const db::Dialect& dialect) const {
    // The percentage becomes a multiplier written into the SQL: an iva of 16 gives 1.16, and the
    // first price reads A.Precio1 * 1.16 on taxable products.
    const QString factor = QString::fromStdString(plainText(1 + iva / 100));
    QStringList columns;
    for (int n = 1; n <= 5; ++n) {
        // n runs from 1 to 5 to match the column names, while the array counts from 0, hence n - 1
        // below.
        const QString precio = QStringLiteral("A.Precio%1").arg(n);
        QString value = kUnticked;
        if (precios[size_t(n - 1)])
            value = sinIva ? precio
                           : dialect.iif(QStringLiteral("A.Grabable = ") + dialect.boolean(true),
                                         precio + QStringLiteral(" * ") + factor, precio);
        // The first alias has no number: the columns are precioreal, precioreal2, and so on up to
        // precioreal5.
        columns << value + (n == 1 ? QStringLiteral(" AS precioreal") : QStringLiteral(" AS precioreal%1").arg(n));
    }
    // The cost is taken as stored, without the VAT factor.
    columns << (costo ? QStringLiteral("A.Costo") : kUnticked) + QStringLiteral(" AS costoreal");
    // Indexed by the numeric value of Orden, so both lists must keep the same sequence: Nombre is
    // 0, Id is 1, CodigoDeBarras is 2 and CodigoProveedor is 3.
    static const QStringList kOrder{QStringLiteral("A.Nombre"), QStringLiteral("A.Id"),
                                    QStringLiteral("A.CodigoDeBarras"), QStringLiteral("A.CodigoProveedor")};
    ReportRequest r;
    r.templateName = QStringLiteral("CatalogoDeProductos");
    QVariantMap params;
    // Adds the family ids to params and returns the matching placeholders, so it has to run before
    // params is handed to the data set.
    const QString in = boundIds(QStringLiteral("f"), familias, params);
    // Rows are sorted by family first and the chosen order applies within each family. A product
    // whose TipoProducto is NULL drops out too, because the comparison with 4 is then not true.
    r.add(QStringLiteral("FDProductos"),
          QStringLiteral("SELECT A.*, F.Nombre AS Fam, %1 FROM tbl_app_productos A"
                         " LEFT JOIN tbl_app_familias F ON F.Id = A.Familia"
                         " WHERE A.TipoProducto <> 4 AND A.Familia IN (%2) ORDER BY A.Familia, %3")
              .arg(columns.join(QStringLiteral(", ")), in, kOrder[int(orden)]),
          params);
    r.add(QStringLiteral("FDDatosEmpresa"), QStringLiteral("SELECT * FROM View_App_Datos"));
    // The template also receives the ticks as 1 or 0, which lets it tell an unticked column from a
    // real value of 0.01.
    r.variables.insert(QStringLiteral("Costo"), costo ? 1 : 0);
    for (int n = 1; n <= 5; ++n) r.variables.insert(QStringLiteral("Precio%1").arg(n), precios[size_t(n - 1)] ? 1 : 0);
    return r;
}

// Lists products of every kind without a family filter; the left joins keep those that have no
// matching family or supplier.
ReportRequest catCompletoRequest(const db::Dialect& dialect, CatalogueOrder orden) {
    // Wraps one kind test around the result to use when it fails, so that several tests can be
    // nested.
    const auto kind = [&](int tipo, const char* letter, const QString& otherwise) {
        return dialect.iif(QStringLiteral("A.TipoProducto = %1").arg(tipo),
                           QStringLiteral("'%1'").arg(QLatin1String(letter)), otherwise);
    };
    // Built from the inside out: kind 2 fails the test for 1 and yields F, while a kind other than
    // 1, 2 or 3 falls through to I.
    const QString tipo = kind(1, "U", kind(2, "F", kind(3, "C", QStringLiteral("'I'"))));
    // Follows the sequence of CatalogueOrder, which starts with Id, unlike the price list's Orden,
    // which starts with Nombre.
    static const QStringList kOrder{QStringLiteral("A.Id"), QStringLiteral("A.Nombre"), QStringLiteral("A.Familia")};
    ReportRequest r;
    r.templateName = QStringLiteral("CatCompletoProds");
    r.add(QStringLiteral("DSProductos"),
          QStringLiteral("SELECT A.*, F.Nombre AS NomFam, P.Nombre AS NomProv, %1 AS GravSINO, %2 AS TipoprodSI"
                         " FROM tbl_app_productos A"
                         " LEFT JOIN tbl_app_familias F ON F.Id = A.Familia"
                         " LEFT JOIN tbl_app_proveedores P ON P.Id = A.Proveedor ORDER BY %3")
              .arg(dialect.iif(QStringLiteral("A.Grabable = ") + dialect.boolean(true), QStringLiteral("'Si'"),
                               QStringLiteral("'No'")),
                   tipo, kOrder[int(orden)]));
    return r;
}

ReportRequest CatClientesOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("CatClientes");
    QVariantMap params;
    const QString in = boundIds(QStringLiteral("c"), categorias, params);
    // Both tables have a Nombre column, so the category name gets an alias of its own. Customers
    // are grouped by category name before the chosen order applies.
    r.add(QStringLiteral("DSCatClientes"),
          QStringLiteral("SELECT B.*, A.*, B.Nombre AS NomCategoria FROM tbl_app_clientes A"
                         " LEFT JOIN tbl_app_categoriasclientes B ON B.Id = A.Categoria"
                         " WHERE A.Categoria IN (%1) ORDER BY B.Nombre, %2")
              .arg(in, porNombre ? QStringLiteral("A.Nombre") : QStringLiteral("A.Id")),
          params);
    return r;
}

// Both data sets share the column list and joins, so the two tables need the same Activa, Usuario
// and Cliente columns.
ReportRequest remisionesRequest(const db::Dialect& dialect, const DateRange& range) {
    // Cobrada is the reverse of Activa: an inactive remission shows Si.
    const QString columns = QStringLiteral("SELECT A.*, U.Nombre AS NomUsuario, %1 AS Cobrada, C.Nombre AS NomCliente")
                                .arg(dialect.iif(QStringLiteral("A.Activa = ") + dialect.boolean(false),
                                                 QStringLiteral("'Si'"), QStringLiteral("'No'")));
    const QString joins = userJoin(QStringLiteral("U"), QStringLiteral("A.Usuario")) +
                          QStringLiteral(" LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente");
    ReportRequest r;
    r.templateName = QStringLiteral("Remisiones");
    r.add(QStringLiteral("DSREmisiones"),
          columns + QStringLiteral(" FROM tbl_app_saldosremisiones A") + joins +
              QStringLiteral(" WHERE A.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY A.Id"),
          range.params());
    // Filtered by cancellation date, so a remission made before the range but cancelled within it
    // is listed here.
    r.add(QStringLiteral("DSREmisionesCanceladas"),
          columns + QStringLiteral(", X.Nombre AS NomUsuarioCancelacion FROM tbl_app_saldosremisionescanceladas A") +
              joins + userJoin(QStringLiteral("X"), QStringLiteral("A.UsuarioCancelacion")) +
              QStringLiteral(" WHERE A.FechaCancelacion BETWEEN :fecha1 AND :fecha2 ORDER BY A.Id"),
          range.params());
    return r;
}

// Gives one row per layaway line, so the account and customer data repeat on each. The sort keeps
// the lines of a customer, and then of an account, together.
ReportRequest apartadosRequest(const DateRange& range, bool porVencimiento) {
    ReportRequest r;
    r.templateName = QStringLiteral("Apartados");
    // The customer columns are aliased one by one, which keeps names such as Id and Nombre apart
    // from those of S and K.
    r.add(
        QStringLiteral("DSApartados"),
        QStringLiteral("SELECT S.*, K.*, F.Nombre AS NomFamilia, U.Nombre AS NomUsuario, I.Id AS IdCliente,"
                       " I.Nombre AS NomCliente, I.Correo AS CorreoCliente, I.Telefono AS TelCliente,"
                       " I.RazonSocial AS RazCliente, I.RFC AS RFCCliente, I.Direccion AS DirCliente,"
                       " I.Colonia AS ColCliente, I.Ciudad AS CiuCliente, I.Estado AS EstCliente, I.CP AS CPCliente,"
                       " I.Credito AS CredCliente, I.LimiteCredito AS LimCredCliente, I.DiasCredito AS DiasCredCliente,"
                       " I.NumeroExt AS NumExtCliente, I.NumeroInt AS NumIntCliente, I.Localidad AS LocCliente,"
                       " COALESCE(I.Referencia, '') AS RefCliente, I.TipoDePagoPlazos AS TippagCliente,"
                       " I.Descuento AS DescCliente, I.Categoria AS CatCliente, I.Vendedor AS VenCliente,"
                       " I.Precio AS PrecCliente"
                       " FROM tbl_app_kardexapartados K"
                       " LEFT JOIN tbl_app_saldosapartados S ON S.Id = K.Saldo"
                       " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                       " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                       " LEFT JOIN tbl_app_usuarios U ON U.Id = S.Usuario"
                       " LEFT JOIN tbl_app_clientes I ON I.Id = S.Cliente"
                       " WHERE %1 BETWEEN :fecha1 AND :fecha2 ORDER BY S.Cliente, S.Id, K.Id")
            .arg(porVencimiento ? QStringLiteral("S.FechaVencimiento") : QStringLiteral("K.Fecha")),
        range.params());
    return r;
}

ReportRequest cambiosRequest(const DateRange& range) {
    ReportRequest r;
    r.templateName = QStringLiteral("CambiosMercancia");
    // Starts from the lines, so a line without a matching header still appears, with the header
    // columns empty.
    r.add(QStringLiteral("DSCambios"),
          QStringLiteral("SELECT S.*, K.*, U.Nombre AS NomUsuario FROM tbl_app_kardexcambios K"
                         " LEFT JOIN tbl_app_saldoscambios S ON S.Id = K.Saldo"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = S.Usuario"
                         " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY K.Id"),
          range.params());
    return r;
}

// Collects the conditions and their parameters side by side, then lists one row per comment. A
// quotation without comments still gives one row, with the comment columns empty.
ReportRequest SeguimientoCotOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("SeguimientoCot");
    QVariantMap params;
    QString where = QStringLiteral("S.Tipo IN (%1)").arg(boundTexts(QStringLiteral("t"), estados, params));
    if (!todos) {
        where += QStringLiteral(" AND S.Vendedor = :vendedor");
        // Bound only together with its placeholder, so the parameters match the text of the query.
        params.insert(QStringLiteral("vendedor"), vendedor);
    }
    r.add(QStringLiteral("DSRepSeguimiento"),
          QStringLiteral("SELECT C.*, S.*, V.Nombre AS NomVendedor, L.Nombre AS NomCliente, U.Nombre AS NomUsuario"
                         " FROM tbl_app_saldoscotizaciones S"
                         " LEFT JOIN tbl_app_ComentariosCot C ON C.Cotizacion = S.Id"
                         " LEFT JOIN tbl_app_vendedores V ON V.Id = S.Vendedor"
                         " LEFT JOIN tbl_app_clientes L ON L.Id = S.Cliente"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = C.Usuario"
                         " WHERE %1 ORDER BY S.Vendedor, S.Cliente, S.Tipo, S.Id, C.Id")
              .arg(where),
          params);
    return r;
}

}  // namespace morva::reports
