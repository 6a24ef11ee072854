/*
 * Runs the schema's views and text comparisons against a real database on both engines. Each test
 * stores a few notes, sale lines, products or transfers through the fixture's helpers, then reads
 * them back through a view or a condition and checks exact values. Cancelling a note moves its
 * rows from the live tables to the cancelled ones, which the views ending in "Todas" read together
 * with the live ones. The fixture stores client 5 before each test, and the notes that the helpers
 * write refer to it.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "schema/RowCopy.h"
#include "schema/SqlTime.h"
#include "schema/Views.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class ViewsTest : public EngineTest {
protected:
    // The one client that every note of addNote names, so that views which join clients have a
    // NomCliente to show.
    void SetUpWithDatabase() override {
        db().insert(QStringLiteral("tbl_app_clientes"), {{"Id", 5}, {"Nombre", "Juan Pérez"}});
    }

    // The total is fixed at 150 and is not worked out from any line; it equals the lines only
    // where a test picks them so, as 15 x 4 + 45 x 2. The lines are stored apart, through addLine,
    // and a line may be stored without its note.
    void addNote(int id, const QString& fecha) {
        db().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                       {"Fecha", fecha},
                                                       {"Tipo", "Venta"},
                                                       {"Total", 150.0},
                                                       {"Cliente", 5},
                                                       {"Usuario", 1},
                                                       {"Factura", "0"},
                                                       {"MetodoPago", "01-Efectivo"},
                                                       {"Cuenta", ""}});
    }

    // Returns the Id the database gave the line, which a test needs to find the same line again
    // after it is copied or updated. Leaving out `pending` binds an invalid QVariant, which stands
    // for nothing pending. The subtotal follows from price and quantity, while Total, Costo and
    // PrecioSIVA stay unset until a test writes them.
    qint64 addLine(int note, int product, const QString& name, double price, double quantity,
                   const QVariant& pending = {}) {
        return db().insertReturningId(QStringLiteral("tbl_app_kardex"), {{"Saldo", note},
                                                                         {"Codigo", product},
                                                                         {"Nombre", name},
                                                                         {"Precio", price},
                                                                         {"Cantidad", quantity},
                                                                         {"Subtotal", price * quantity},
                                                                         {"PendientesEntrega", pending},
                                                                         {"Fecha", "2024-03-01 10:15:00"},
                                                                         {"Tipo", "Venta"},
                                                                         {"Usuario", 1},
                                                                         {"ExAct", 20.0}});
    }

    // Works only for a note with exactly two lines, since the counts of copied rows are checked
    // against 1 and 2. All four steps share one transaction, so that a failure thrown halfway
    // leaves no note that is in both places or in neither.
    void cancelNote(int id) {
        db().transaction([&] {
            const QVariantMap note{{"nota", id}};
            // The three extra values fill columns that describe the cancellation itself, which the
            // live row cannot supply; the rest is copied from the row.
            EXPECT_EQ(copyRows(db(), QStringLiteral("tbl_app_saldos"), QStringLiteral("tbl_app_saldoscanceladas"),
                               QStringLiteral("Id = :nota"), note,
                               {{"FechaCancelacion", "2024-03-05 18:30:00"},
                                {"UsuarioCancelacion", 1},
                                {"Motivo", "Cliente devolvió todo"}}),
                      1);
            EXPECT_EQ(copyRows(db(), QStringLiteral("tbl_app_kardex"), QStringLiteral("tbl_app_kardexcanceladas"),
                               QStringLiteral("Saldo = :nota"), note),
                      2);
            // The deletes come after both copies because the copies read these very rows. Without
            // them a cancelled note would be found among the live ones too, and the views would
            // list it twice.
            db().exec(QStringLiteral("DELETE FROM tbl_app_kardex WHERE Saldo = :nota"), note);
            db().exec(QStringLiteral("DELETE FROM tbl_app_saldos WHERE Id = :nota"), note);
        });
    }

    // For queries that must give exactly one row. The expectations do not stop the test: with no
    // row the returned record still has its fields, but their values are empty, so the caller's
    // own checks fail as well.
    QSqlRecord onlyRow(const QString& sql, const QVariantMap& params = {}) {
        QSqlQuery query = db().exec(sql, params);
        EXPECT_TRUE(query.next()) << sql.toStdString();
        // Taken before the second next(), which moves the query off the row and would leave the
        // record without values.
        QSqlRecord record = query.record();
        EXPECT_FALSE(query.next()) << "more than one row: " << sql.toStdString();
        return record;
    }

    // Also serves for SUM, not just COUNT. A null value converts to 0, so a sum over no rows reads
    // as 0.
    qint64 count(const QString& sql, const QVariantMap& params = {}) { return db().scalar(sql, params).toLongLong(); }
};

// Note 1001 is cancelled and 1002 stays live, so each view is asked for one row of either kind.
// That onlyRow finds a single row for 1001 is what proves the note is listed once.
TEST_P(ViewsTest, CancelledNoteIsCopiedByNameAndListedOnce) {
    addNote(1001, QStringLiteral("2024-03-01 10:15:00"));
    const qint64 soda = addLine(1001, 10, QStringLiteral("Refresco 600 ml"), 15, 4);
    const qint64 cookies = addLine(1001, 11, QStringLiteral("Galletas surtidas"), 45, 2);
    addNote(1002, QStringLiteral("2024-03-02 09:00:00"));
    cancelNote(1001);

    // First the cancelled tables themselves, to tell a fault of the copy from a fault of the views
    // that read them.
    const QSqlRecord header = onlyRow(QStringLiteral("SELECT * FROM tbl_app_saldoscanceladas WHERE Id = 1001"));
    EXPECT_EQ(dateTimeOf(header.value("FechaCancelacion")), QDateTime(QDate(2024, 3, 5), QTime(18, 30)));
    EXPECT_EQ(header.value("UsuarioCancelacion").toInt(), 1);
    EXPECT_EQ(header.value("Motivo").toString(), QStringLiteral("Cliente devolvió todo"));
    EXPECT_EQ(header.value("Total").toDouble(), 150.0);
    for (const auto& [id, name, price] :
         {std::tuple{soda, "Refresco 600 ml", 15.0}, std::tuple{cookies, "Galletas surtidas", 45.0}}) {
        // Looked up by the Id the live line had: the copy keeps Ids and does not number the lines
        // anew.
        const QSqlRecord line = onlyRow(QStringLiteral("SELECT * FROM tbl_app_kardexcanceladas WHERE Id = :id"),
                                        {{"id", id}});
        EXPECT_EQ(line.value("Nombre").toString(), QString::fromUtf8(name));
        EXPECT_EQ(line.value("Precio").toDouble(), price);
        EXPECT_EQ(line.value("Saldo").toInt(), 1001);
    }

    const QSqlRecord cancelled = onlyRow(QStringLiteral("SELECT * FROM View_App_NotasTodas WHERE Id = 1001"));
    EXPECT_EQ(dateTimeOf(cancelled.value("Fecha")), QDateTime(QDate(2024, 3, 1), QTime(10, 15)));
    // The view gives this date as day/month/year text and drops the time, so 2024-03-05 18:30
    // becomes 05/03/2024. Fecha, just above, remains a real date and time.
    EXPECT_EQ(cancelled.value("fechacancelacion").toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(cancelled.value("CancelacionUsuario").toString(), QStringLiteral("Administrador"));
    EXPECT_EQ(cancelled.value("Motivo").toString(), QStringLiteral("Cliente devolvió todo"));
    EXPECT_EQ(cancelled.value("NomCliente").toString(), QStringLiteral("Juan Pérez"));

    const QSqlRecord live = onlyRow(QStringLiteral("SELECT * FROM View_App_NotasTodas WHERE Id = 1002"));
    // A live note has no NULL here but a fixed date far in the future, in the same text form. Code
    // that reads this column must not take a filled value to mean that the note was cancelled.
    EXPECT_EQ(live.value("fechacancelacion").toString(), QStringLiteral("21/12/3000"));
    // Trimmed because a view may give blanks rather than an empty text for a note without a
    // cancellation.
    EXPECT_TRUE(live.value("CancelacionUsuario").toString().trimmed().isEmpty());
    EXPECT_TRUE(live.value("Motivo").toString().trimmed().isEmpty());
    EXPECT_EQ(live.value("NomUsuario").toString(), QStringLiteral("Administrador"));

    // Both lines are still listed although cancelNote removed them from the live table. The view
    // and its column are written here in another letter case than elsewhere, which must make no
    // difference.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM view_app_kardextodas WHERE saldo = 1001")), 2);
    // This view gives the Id of the user who cancelled, 1, where View_App_NotasTodas gives the
    // name.
    const QSqlRecord invoiced = onlyRow(QStringLiteral("SELECT * FROM View_App_FacturasTodas WHERE Id = 1001"));
    EXPECT_EQ(invoiced.value("fechacancelacion").toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(invoiced.value("usuariocancelacion").toInt(), 1);
}

// What leaves the main stock counts as negative and what enters it as positive. No product row is
// stored here, so the name in the history has to come from the movements themselves.
TEST_P(ViewsTest, ProductHistorySignsEachMovement) {
    // Five sold with two still to be delivered: only 5 - 2 = 3 left the stock, hence "-3 Venta"
    // below. The two pending ones are counted when they are handed over, as the delivery of 2
    // stored further down, so the sale comes to five in the end and not to seven.
    addLine(1001, 10, QStringLiteral("Refresco"), 15, 5, 2.0);
    addLine(1002, 10, QStringLiteral("Refresco"), 15, 1);  // nothing pending
    auto transfer = [&](const char* from, const char* to, double quantity) {
        db().insert(QStringLiteral("tbl_app_kardextraspasosalmacenes"), {{"AlmacenOrigen", from},
                                                                         {"AlmacenDestino", to},
                                                                         {"Codigo", 10},
                                                                         {"Cantidad", quantity},
                                                                         {"Producto", "Refresco"},
                                                                         {"Fecha", "2024-03-01 11:00:00"},
                                                                         {"Usuario", 1}});
    };
    // The direction is seen from "Principal": as the origin it gives -4 and names the destination,
    // as the destination it gives +1 and names the origin.
    transfer("Principal", "Bodega", 4);
    transfer("Bodega", "Principal", 1);
    transfer("Bodega", "Tienda", 3);  // does not touch the main stock
    db().insert(QStringLiteral("tbl_app_kardexentregamercanciaInv"), {{"IdProd", 10},
                                                                      {"Producto", "Refresco"},
                                                                      {"Cantidad", 2.0},
                                                                      {"Fecha", "2024-03-03 12:00:00"},
                                                                      {"Usuario", 1},
                                                                      {"Saldo", 1}});

    QStringList movements;
    QSqlQuery query = db().exec(QStringLiteral(
        "SELECT CantidadMov, TipoMovimiento, NomProd, NomUsuario FROM view_app_Kardexproducto WHERE CodProd = 10"));
    while (query.next()) {
        // A double is written without trailing zeros, so -3.0 gives "-3 Venta".
        movements << QStringLiteral("%1 %2").arg(query.value(0).toDouble()).arg(query.value(1).toString());
        EXPECT_EQ(query.value(2).toString(), QStringLiteral("Refresco"));
        EXPECT_EQ(query.value(3).toString(), QStringLiteral("Administrador"));
    }
    // The query asks for no order, so the rows may come in any. The sort is by text, not by
    // number: the minus sign comes before the digits, which puts "1 TRASPASO" last.
    movements.sort();
    // Comparing the whole list also shows that the transfer between Bodega and Tienda gave no row:
    // six movements were stored and five are listed.
    EXPECT_EQ(movements, (QStringList{"-1 Venta", "-2 Entrega de Mercancía", "-3 Venta", "-4 TRASPASO A Bodega",
                                      "1 TRASPASO DESDE Bodega"}));
}

// Notes 1 and 2 lie on the first and last second of March 1 and must be found; 3 and 4 lie one
// second outside it. The day before is February 29, as 2024 is a leap year.
TEST_P(ViewsTest, DayRangeHoldsTheWholeDayAndNothingMore) {
    addNote(1, QStringLiteral("2024-03-01 00:00:00"));
    addNote(2, QStringLiteral("2024-03-01 23:59:59"));
    addNote(3, QStringLiteral("2024-03-02 00:00:00"));
    addNote(4, QStringLiteral("2024-02-29 23:59:59"));
    // BETWEEN includes both ends, so dayEnd must reach 23:59:59 yet stay short of the next
    // midnight, or note 3 would be counted too.
    const QVariantMap day{{"fecha1", dayStart(QDate(2024, 3, 1))}, {"fecha2", dayEnd(QDate(2024, 3, 1))}};
    // The same range on the table and on two views, since a view that turned Fecha into text or
    // cut off its time could select other rows than the table does.
    for (const char* source : {"tbl_app_saldos", "View_App_NotasTodas", "View_App_FacturasTodas"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Fecha BETWEEN :fecha1 AND :fecha2")
                            .arg(QLatin1String(source)),
                        day),
                  2)
            << source;
}

// Covers the plain operators, the conditions built by the dialect and the columns of views,
// because each may get its letter case rule from a different place.
TEST_P(ViewsTest, TextComparesWithoutLetterCase) {
    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 1}, {"Nombre", "Coca Cola 600"}});
    addLine(1001, 1, QStringLiteral("Coca Cola 600"), 15, 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TBL_APP_PRODUCTOS WHERE NOMBRE = :n"), {{"n", "COCA COLA 600"}}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos WHERE Nombre LIKE :p"), {{"p", "%cola%"}}),
              1);
    // Descripcion was never set, so the joined text is NULL as a whole. Were NULL taken as an
    // empty text, the result would be "Coca Cola 600 " with its final blank, which this pattern
    // matches, and the count would be 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos WHERE ") +
                        db().dialect().likeCi(QStringLiteral("Nombre || ' ' || Descripcion"), QStringLiteral(":p")),
                    {{"p", "%COLA 600 %"}}),
              0);  // NULL description: no match, and no error
    // concat takes SQL expressions, not values: a column name and a quoted literal. They join to
    // "Coca Cola 600-x", which the pattern matches once case is ignored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos WHERE ") +
                        db().dialect().likeCi(db().dialect().concat({"Nombre", "'-x'"}), QStringLiteral(":p")),
                    {{"p", "%COLA 600-X"}}),
              1);
    // Columns that a view computes compare the same way.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM view_app_Kardexproducto WHERE TipoMovimiento = 'VENTA' "
                                   "AND NomProd LIKE '%cola%'")),
              1);
    addNote(1002, QStringLiteral("2024-03-02 09:00:00"));
    // NomCliente comes from the joined client, "Juan Pérez", not from the note itself.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM View_App_NotasTodas WHERE NomCliente LIKE 'JUAN P%'")), 1);
}

// Letter case is ignored for accented letters as well, but the accent itself counts: ñ equals Ñ
// and differs from n. The two products differ only in their accents, so each check shows which of
// them was matched.
TEST_P(ViewsTest, AccentedLettersCompareWithoutLetterCase) {
    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 1}, {"Nombre", "Piña Pérez"}});
    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 2}, {"Nombre", "Pina Perez"}});
    // The sum of the Ids tells which rows matched, which a count could not: 1 is the accented
    // product alone, 2 the plain one alone, 3 both.
    auto ids = [&](const QString& where, const QString& value) {
        return count(QStringLiteral("SELECT SUM(Id) FROM tbl_app_productos WHERE ") + where, {{"v", value}});
    };
    // equalsCi returns the condition along with its own parameters, and the two must be passed on
    // together; the SQL may hold other placeholders than the name given here.
    const BoundCondition equal = db().dialect().equalsCi(QStringLiteral("Nombre"), QStringLiteral("v"),
                                                         QStringLiteral("PIÑA PÉREZ"));
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Id) FROM tbl_app_productos WHERE ") + equal.sql, equal.params), 1);
    EXPECT_EQ(ids(QStringLiteral("Nombre LIKE :v"), QStringLiteral("%piÑa%")), 1);
    // The underscore stands for any one character, so it takes ñ and é as well as n and e: 1 + 2 =
    // 3.
    EXPECT_EQ(ids(QStringLiteral("Nombre LIKE :v"), QStringLiteral("pi_a p_rez")), 3);
    EXPECT_EQ(ids(db().dialect().likeCi(QStringLiteral("Nombre"), QStringLiteral(":v")), QStringLiteral("%ÉREZ")), 1);
    // Order ignores case too. "Piña Pérez" goes on after "piña" and so is greater, while "Pina
    // Perez" is less, as n comes before ñ. Compared by character code, the lowercase i would place
    // both after "PIÑA" and the count would be 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos WHERE Nombre > :v"), {{"v", "PIÑA"}}), 1);
}

// Views that calculate, each checked with numbers small enough to work out by hand.
TEST_P(ViewsTest, ComputedViewsGiveTheirValues) {
    addNote(1001, QStringLiteral("2024-03-01 10:15:00"));
    const qint64 line = addLine(1001, 1, QStringLiteral("Jamón"), 10, 3);
    db().exec(QStringLiteral("UPDATE tbl_app_kardex SET PrecioSIVA = 8.6207, Costo = 6 WHERE Id = :id"),
              {{"id", line}});
    addLine(1001, 2, QStringLiteral("Queso"), 20, 1);
    db().exec(QStringLiteral("UPDATE tbl_app_kardex SET Costo = 12.5 WHERE Codigo = 2"));
    // 8.6207 x 3 = 25.8621, which the view rounds to two decimals.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT SubtotalIVA FROM View_App_KardexPCorte WHERE Id = :id"), {{"id", line}})
            .toDouble(),
        25.86);
    // The costs of the note's lines are added as they stand, 6 + 12.5 = 18.5. They are not
    // multiplied by the quantities, which would give 6 x 3 + 12.5 = 30.5.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT CostoNota FROM View_App_SaldosConCosto")).toDouble(), 18.5);

    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 1}, {"Familia", 3}, {"Costo", 10.0}, {"Existencia", 3.0}});
    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 2}, {"Familia", 3}, {"Costo", 2.5}, {"Existencia", 4.0}});
    db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 3}, {"Familia", 4}, {"Costo", 1.0}});
    // Stock held in a warehouse adds to the product's own: product 1 has 3 + 2 = 5 pieces. Family
    // 3 is then worth 5 x 10 + 4 x 2.5 = 60.
    db().insert(QStringLiteral("tbl_app_existencias"), {{"Producto", 1}, {"Almacen", 1}, {"Existencia", 2.0}});
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT total FROM View_App_Mercancias WHERE familia = 3")).toDouble(),
                     60.0);
    // Product 3 was stored without any stock, so its family is worth nothing whatever it costs.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT total FROM View_App_Mercancias WHERE familia = 4")).toDouble(),
                     0.0);

    // The settings are rows keyed by Id, and the view turns them into the columns of a single row.
    // An UPDATE changes nothing when its row is absent, so these lines count on the rows being
    // there from the start.
    db().exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = 'Abarrotes Lupita' WHERE Id = 2"));
    db().exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = 'LUPA800101AB1' WHERE Id = 16"));
    const QSqlRecord company = onlyRow(QStringLiteral("SELECT * FROM View_App_Datos"));
    EXPECT_EQ(company.value("NombreEmpresa").toString(), QStringLiteral("Abarrotes Lupita"));
    EXPECT_EQ(company.value("RFC").toString(), QStringLiteral("LUPA800101AB1"));
}

// Every view selects on both engines and offers the columns that its
// readers ask for.
TEST_P(ViewsTest, EveryViewHasItsColumns) {
    // Each view with its column names, separated by one blank and in the view's own order. The
    // order is part of the check, so a column added or moved in a view has to be changed here as
    // well.
    const QList<QPair<QString, QString>> expected = {
        {"View_App_NotasTodas",
         "Apartado Id Total Fecha Tipo Descuento Efectivo Monedero Cambio Factura Iva Credito TipoIva Cliente "
         "Vendedor Tarjeta Cheque EfectivoPagado Usuario Corte FechaFactura InfoDescuento InfoExtra ClienteFactura "
         "fechacancelacion NomCliente NomUsuario metodopago cuenta CancelacionUsuario Motivo"},
        {"View_App_SaldosConCosto", "Fecha Cliente Total TotalIVA TotalIEPS SubTotal Tipo Credito CostoNota"},
        {"view_app_Kardexproducto",
         "CodProd NomProd CantidadMov Fecha NumMovimiento TipoMovimiento SaldoExistencia NomUsuario"},
        {"View_App_Datos",
         "NombreEmpresa Direccion1 Direccion2 Contacto1 Contacto2 Contacto3 Contacto4 Contacto5 RazonSocial RFC "
         "Mensaje Mensaje2 Mensaje3 Mensaje4 Mensaje5 Logotipo NumeroInt Colonia Localidad Estado CodigoPostal "
         "Municipio Regimen"},
        {"view_app_kardextodas",
         "Id Codigo Precio Cantidad Subtotal Total Fecha Tipo Saldo Nombre Costo PrecioEspecial Vendedor Proveedor "
         "Iva PrecioSIVA TotalIVA Usuario Corte Comision Unidad ExAct Almacen IEPS TotalIEPS Monedero MonederoId ISH "
         "TotalISH SubTotalIVA Movimiento PendientesEntrega"},
        {"View_App_FacturasTodas",
         "Id Total Fecha Tipo Efectivo Cambio Factura Iva Credito TipoIva Cliente Vendedor Tarjeta Cheque "
         "EfectivoPagado Usuario Corte Descuento FechaFactura InfoDescuento InfoExtra ClienteFactura Dolares "
         "TipoDeCambio Cuenta MetodoPago Apartado SaldoActual SaldoAnterior Mercadotecnia Almacen Monedero "
         "fechacancelacion usuariocancelacion"},
        {"View_App_RemisionesTodas",
         "Id Total Fecha Tipo Efectivo Cambio Factura Iva Credito TipoIva Cliente Vendedor Tarjeta Cheque "
         "EfectivoPagado Usuario Corte FechaFactura InfoDescuento InfoExtra ClienteFactura Dolares TipoDeCambio "
         "Activa Descuento Nota fechacancelacion NomCliente NomUsuario CancelacionUsuario"},
        {"View_App_KardexRemisionestodas",
         "Id Codigo Precio Cantidad Subtotal Total Fecha Tipo Saldo Costo PrecioEspecial Vendedor Proveedor Iva "
         "PrecioSIVA TotalIVA Usuario Corte Comision Nombre IEPS TotalIEPS ISH TotalISH SubTotalIVA Descuento"},
        {"View_App_Mercancias", "familia total"}};
    for (const auto& [view, columns] : expected) {
        // The record describes the columns even when the view has no rows, so no data is stored
        // for this test.
        const QSqlRecord record = db().exec(QStringLiteral("SELECT * FROM %1").arg(view)).record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toLower();
        // Both sides are put in lowercase, so only the names and their order count, not the letter
        // case an engine reports.
        EXPECT_EQ(names.join(QLatin1Char(' ')), columns.toLower()) << view.toStdString();
    }
    // The cash-cut view: every line column, with SubtotalIVA recomputed.
    const QSqlRecord cut = db().exec(QStringLiteral("SELECT * FROM View_App_KardexPCorte")).record();
    EXPECT_EQ(cut.count(), 34);
    EXPECT_EQ(cut.fieldName(0).toLower(), QStringLiteral("subtotaliva"));
    // The one added is View_App_KardexPCorte, checked apart just above. A view newly added to
    // viewNames() fails here until its columns are listed.
    EXPECT_EQ(viewNames().size(), expected.size() + 1);
    for (const QString& view : viewNames()) db().exec(QStringLiteral("SELECT * FROM %1").arg(view.toUpper()));
}

// The fixture's database has its views already, so this is a second run of createViews: it must
// replace what exists without an error and leave the tables' rows alone.
TEST_P(ViewsTest, RecreatingTheViewsKeepsTheData) {
    addNote(1001, QStringLiteral("2024-03-01 10:15:00"));
    createViews(db());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM View_App_NotasTodas")), 1);
}

MORVA_ON_BOTH_ENGINES(ViewsTest);

}  // namespace
}  // namespace morva::db
