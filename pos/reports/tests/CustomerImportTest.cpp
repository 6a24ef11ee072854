/*
 * Runs the customer import from a spreadsheet through its form and checks what it leaves in the
 * customer, discount, seller, category and counter tables. The workbook is built in memory:
 * openSheet loads it and pairs its columns with the form's combos, importCustomers answers the
 * prompts and starts the run, and customer and count read the result back from the database. The
 * sheet has to be open before the import is started.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "pos/reports/imports/Importar.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class CustomerImportTest : public ReportsTest {
protected:
    TFrmImportar* openSheet(const Sheet& sheet) {
        TFrmImportar* form = open<TFrmImportar>("AcImportarDatosExcel", {71});
        // Both hooks are replaced before the click, so the name given here is never looked up on
        // disk. The sheet is captured by value because the hook may run after this method has
        // returned.
        form->chooseWorkbook = [] { return QStringLiteral("clientes.xls"); };
        form->openWorkbook = [sheet](const QString&) {
            auto book = std::make_unique<MemoryWorkbook>();
            book->add("Clientes", sheet);
            return book;
        };
        form->BitBtn50->click();
        // Each header doubles as the suffix of a combo's name, so "Id" selects "Id" in TxtCId. A
        // header without such a combo would give a null pointer here.
        for (const QString& column : sheet.columns)
            form->findChild<QComboBox*>("TxtC" + column)->setCurrentText(column);
        return form;
    }
    void importCustomers(TFrmImportar* form) {
        messages.texts.clear();
        messages.answers = {true, true};
        form->BitBtn26->click();
    }
    QVariant customer(int id, const QString& column) {
        return ctx->cnn().scalar(QString("select %1 from tbl_app_clientes where Id = :id").arg(column), {{"id", id}});
    }
    int count(const QString& table) { return ctx->cnn().scalar("select count(*) from " + table).toInt(); }
};

TEST_P(CustomerImportTest, UpdateFindsByIdAddsTheRestAboveTheHighest) {
    addCustomer(15, "Ana", {{"Descuento", 4}, {"Categoria", 8}});
    addCustomer(20, "Zoe");
    const QString longName = QString(300, QChar('n'));
    // Row by row: 15 exists and is updated, 9999 is unknown and becomes 21 (the highest Id, 20,
    // plus one), "0" becomes 22, and the row without a name adds nobody. Together with Zoe that
    // makes four customers.
    TFrmImportar* form = openSheet({{"Id", "Nombre", "Descuento", "Vendedor"},
                                    {{15.0, " Ana María ", 10.0, "Luis"},
                                     {9999.0, "Beto", "10", "Luis"},
                                     {"0", longName, 0.0, QVariant()},
                                     {16.0, QVariant(), 5.0, "Nadie"}}});
    importCustomers(form);
    EXPECT_EQ(messages.texts.last(), "Proceso de importación de clientes Terminado Exitósamente!");
    EXPECT_EQ(customer(15, "Nombre").toString(), "Ana María");
    EXPECT_EQ(customer(15, "Categoria").toInt(), 8);  // no category column: left alone
    EXPECT_EQ(customer(21, "Nombre").toString(), "Beto");
    EXPECT_EQ(customer(22, "Nombre").toString(), longName.left(250));
    EXPECT_EQ(count("tbl_app_clientes"), 4);
    // The number 10.0 and the text "10" must end up on one discount record, which both customers
    // then share.
    EXPECT_EQ(
        ctx->cnn()
            .scalar("select count(*) from tbl_app_descuentos where Nombre = 'Agregado automático al importar clientes' "
                    "and Descuento = 10")
            .toInt(),
        1);
    EXPECT_EQ(customer(15, "Descuento"), customer(21, "Descuento"));
    EXPECT_EQ(customer(22, "Descuento").toInt(), 0);
    // "Luis" is created once for two rows. "Nadie" stands on the nameless row, which must not
    // create a seller either.
    EXPECT_EQ(count("tbl_app_vendedores"), 1);
    EXPECT_EQ(customer(15, "Vendedor"), customer(21, "Vendedor"));
    EXPECT_EQ(customer(22, "Vendedor").toInt(), 0);
    EXPECT_EQ(
        ctx->cnn()
            .scalar("select Nombre from tbl_app_CategoriasClientes where Id = :id", {{"id", customer(21, "Categoria")}})
            .toString(),
        "General");
    // The counter holds the next free Id, one above the last one given out, 22.
    EXPECT_EQ(ctx->cnn().scalar("select Clientes from tbl_app_consecutivos").toInt(), 23);
}

TEST_P(CustomerImportTest, AFailedRecordLeavesCustomersAndCounterAsTheyWere) {
    addCustomer(3, "Ana");
    ctx->cnn().exec("update tbl_app_consecutivos set Clientes = 4");
    TFrmImportar* form = openSheet({{"Id", "Nombre"}, {{7.0, "Beto"}, {QVariant(), "Caro"}}});
    form->RBCNuevos->setChecked(true);
    importCustomers(form);
    EXPECT_EQ(messages.texts.last(), "Proceso interrumpido por error provocado en linea: 3");
    EXPECT_EQ(count("tbl_app_clientes"), 1);
    EXPECT_EQ(ctx->cnn().scalar("select Clientes from tbl_app_consecutivos").toInt(), 4);
}

TEST_P(CustomerImportTest, UpdateWithoutAnIdColumnIsRefused) {
    TFrmImportar* form = openSheet({{"Nombre"}, {{"Ana"}}});
    importCustomers(form);
    // Comparing the whole list shows that the refusal is the one text recorded, with no closing
    // message after it.
    EXPECT_EQ(messages.texts,
              QStringList{"Para la actualización de clientes, es indispensable el Id del cliente, por favor verífica "
                          "los datos seleccionados, gracias!"});
    EXPECT_EQ(count("tbl_app_clientes"), 0);
}

MORVA_ON_BOTH_ENGINES(CustomerImportTest);

}  // namespace
}  // namespace morva::reports::test
