/*
 * Prepares the company database for the sale-saving tests, builds their standard cash sale and
 * offers helpers that read results back or make a save fail halfway. SetUpWithDatabase has to run
 * first: it sets the note counter, adds the two products and gives the fake top-up provider its
 * database.
 */
#include "pos/sales/tests/SaleSaveFixture.h"

#include "schema/Database.h"

namespace morva::sales::test {

core::TopUpAnswer FakeAfterSales::AplicaRecargasServicios(int Id) {
    sent << Id;
    db->insert("Tbl_Rec_Respuestas", {{"Movimiento", Id}, {"ResponseCode", answer.ResponseCode}});
    db->exec("UPDATE Tbl_Rec_Movimientos SET Status = 'Aplicada' WHERE Id = :id", {{"id", Id}});
    // Runs after the response and the status are written, so a test can cause trouble once the
    // provider has answered.
    if (afterAnswer) afterAnswer();
    return answer;
}

void SaleSaveTest::SetUpWithDatabase() {
    CartTest::SetUpWithDatabase();
    settings.ConfNubeVentas = "1";
    settings.ConfLimiteEfectivo = 100000;
    db().exec("UPDATE tbl_app_consecutivos SET Notas = 1001");
    addProduct({7501, "7501", 100, {{"Existencia", 10}, {"Costo", 60}}});
    addProduct({7502, "7502", 10, {{"Existencia", 20}, {"IEPS", 8}, {"Costo", 5}}});
    afterSales.db = &db();
}

SaleSaveContext SaleSaveTest::context() { return SaleSaveContext{db(), settings, messages, clock, 7, &afterSales}; }

SaleSaveResult SaleSaveTest::save(const SaleInput& sale) {
    SaleSave saver(context());
    return saver.GuardaVenta(sale);
}

SaleInput SaleSaveTest::cashSale(double cash) {
    enter("2*7501");
    enter("3*7502");
    SaleInput sale = saleInputFrom(cart());
    sale.tender.efectivo = cash;
    // The total is 232 + 37.58 = 269.58, so 300 in cash gives 30.42 in change.
    sale.cambio = cash - cart().Total;
    return sale;
}

double SaleSaveTest::number(const QString& sql, const QVariantMap& params) {
    return db().scalar(sql, params).toDouble();
}

int SaleSaveTest::count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

void SaleSaveTest::failSecondLine() {
    // The trigger counts the note's lines before the insert: the first line finds 0 and passes,
    // the second finds 1 and aborts.
    if (engine() == db::Engine::SQLite) {
        db().exec(
            "CREATE TRIGGER fail_second_line BEFORE INSERT ON tbl_app_kardex "
            "WHEN (SELECT COUNT(*) FROM tbl_app_kardex WHERE Saldo = NEW.Saldo) >= 1 "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        return;
    }
    // PostgreSQL needs the function before the trigger; RETURN NEW lets the first line through.
    db().exec(
        "CREATE FUNCTION fail_second_line() RETURNS trigger AS $$ BEGIN "
        "IF (SELECT COUNT(*) FROM tbl_app_kardex WHERE Saldo = NEW.Saldo) >= 1 THEN "
        "RAISE EXCEPTION 'disco lleno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    db().exec(
        "CREATE TRIGGER fail_second_line BEFORE INSERT ON tbl_app_kardex "
        "FOR EACH ROW EXECUTE FUNCTION fail_second_line()");
}

}  // namespace morva::sales::test
