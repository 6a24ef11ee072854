/*
 * Creates, lists and deletes company databases, through the dialog or straight through
 * CompanySetup, and checks what ends up in the new file. The fixture first fills the main database
 * with rows that the copy options treat differently; a test then creates a company and may open
 * its file with company() to compare. Refusals and confirmations are read from messages.texts,
 * which has to be cleared before a second exact comparison.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "common/PasswordHash.h"
#include "pos/config/companies/CompanySetup.h"
#include "pos/config/companies/CompanyTexts.h"
#include "pos/config/companies/MultiEmpresa.h"
#include "pos/config/tests/ConfigFixture.h"
#include "pos/core/LoginLogic.h"
#include "tests/support/NameIndexCheck.h"

namespace morva::config::test {
namespace {

class MultiEmpresaTest : public ConfigFixture {
protected:
    void SetUpWithDatabase() override {
        ConfigFixture::SetUpWithDatabase();
        db::Database& db = ctx->cnn();
        db.insert("tbl_app_familias", {{"Id", 3}, {"Nombre", "Abarrotes"}});
        // The stock is 5 in the product and 4 in its own table, so a copy shows which of the two
        // it changed.
        db.insert("tbl_app_productos", {{"Id", 7}, {"Nombre", "Arroz"}, {"Familia", 3}, {"Existencia", 5.0}});
        db.insert("tbl_app_existencias", {{"Producto", 7}, {"Almacen", 2}, {"Existencia", 4.0}});
        db.insert("tbl_app_clientes", {{"Id", 1}, {"Nombre", "Ana"}});
        db.insert("tbl_app_saldos", {{"Id", 1}, {"Fecha", "2024-05-16 09:00:00"}, {"Total", 100.0}});
        // Numbers other than 1, so a counter that was reset can be told from one that was copied.
        db.exec("update tbl_app_consecutivos set Notas = 42, Productos = 8");
    }

    // Runs the dialog through its ribbon action; `work` drives it.
    void withDialog(const std::function<void(TFrmMultiEmpresa&)>& work) {
        // Queued before the trigger, as the dialog runs its own event loop there. The dialog is
        // closed even when it is of another type and work was skipped, so that the trigger can
        // return.
        whenModal([work](QWidget* dialog) {
            auto* form = qobject_cast<TFrmMultiEmpresa*>(dialog);
            if (form) work(*form);
            dialog->close();
        });
        main->action("AcMultiempresa")->trigger();
    }
    void createThrough(TFrmMultiEmpresa& form, const QString& name, bool operacion, bool catalogos) {
        part<QLineEdit>(form, "TxtEmpresa")->setText(name);
        part<QCheckBox>(form, "ChkCopiarOperacion")->setChecked(operacion);
        part<QCheckBox>(form, "ChkCopiarCatalogos")->setChecked(catalogos);
        part<QPushButton>(form, "BtnCrearEmpresa")->click();
    }
    std::unique_ptr<db::Database> company(const QString& name) {
        return ctx->openCompanyDatabase("Morva_Lorimet_" + name + ".db");
    }
    static int count(db::Database& db, const char* table) {
        return db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }
    QString file(const QString& name) const {
        return QDir(ctx->session().companyFilesFolder()).filePath("Morva_Lorimet_" + name + ".db");
    }
};

TEST_P(MultiEmpresaTest, BothBoxesCopyEverythingButTheStock) {
    withDialog([&](TFrmMultiEmpresa& form) {
        createThrough(form, "Sucursal2", true, true);
        // The main company is row 0 and the new one row 1. A failed ASSERT leaves only this
        // lambda, so the dialog still closes and the checks below still run.
        ASSERT_EQ(part<QTableWidget>(form, "DBGrid1")->rowCount(), 2);
        EXPECT_EQ(part<QTableWidget>(form, "DBGrid1")->item(1, 1)->text(), "Morva_Lorimet_Sucursal2.db");
    });
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    auto copy = company("Sucursal2");
    // Only the stock kept in the product drops, from 5 to 0; the row in tbl_app_existencias is
    // copied with its 4.
    EXPECT_DOUBLE_EQ(copy->scalar("select Existencia from tbl_app_productos where Id = 7").toDouble(), 0);
    EXPECT_DOUBLE_EQ(copy->scalar("select Existencia from tbl_app_existencias where Producto = 7").toDouble(), 4);
    EXPECT_EQ(copy->scalar("select Notas from tbl_app_consecutivos").toInt(), 42);
    EXPECT_EQ(count(*copy, "tbl_app_saldos"), 1);
    EXPECT_EQ(count(*copy, "tbl_app_clientes"), 1);
    morva::test::expectNameIndexInStep(*copy, {"arroz"});
}

TEST_P(MultiEmpresaTest, NeitherBoxEmptiesTheListedTablesAndResetsTheCounters) {
    CompanySetup setup(*ctx);
    ASSERT_TRUE(setup.create({"Sucursal2", false, false}));
    auto copy = company("Sucursal2");
    for (const char* table : {"tbl_app_saldos", "tbl_app_productos", "tbl_app_clientes", "tbl_app_familias"})
        EXPECT_EQ(count(*copy, table), 0) << table;
    // The counters restart at 1 instead of going on from 42 and 8.
    EXPECT_EQ(copy->scalar("select Notas from tbl_app_consecutivos").toInt(), 1);
    EXPECT_EQ(copy->scalar("select Productos from tbl_app_consecutivos").toInt(), 1);
    // Users are kept even with both boxes off, so that somebody can log in to the new company.
    EXPECT_GT(count(*copy, "tbl_app_usuarios"), 0);
    EXPECT_EQ(count(*copy, "tbl_app_existencias"), 1);  // a table not listed stays
    morva::test::expectNameIndexInStep(*copy, {"arroz"});
}

TEST_P(MultiEmpresaTest, NamesAreTakenAsTypedUnlessTheyCannotBeAFileOrExist) {
    CompanySetup setup(*ctx);
    ASSERT_TRUE(setup.create({"Sucursal2", false, true}));
    // A file that no company row points to; its name counts as taken all the same.
    QFile stray(file("Vieja"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("no es de nadie");
    stray.close();
    const struct {
        QString name;
        QString message;
    } refused[] = {
        {"", texts::kCapturaNombreEmpresa},     {"a/../b", texts::kNombreEmpresaNoValido},
        {"..", texts::kNombreEmpresaNoValido},  {"a\\b", texts::kNombreEmpresaNoValido},
        {"Sucursal2", texts::kEmpresaYaExiste}, {"SUCURSAL2", texts::kEmpresaYaExiste},
        {"Vieja", texts::kEmpresaYaExiste},
    };
    // Case makes no difference to whether a name exists: SUCURSAL2 collides with the Sucursal2
    // created above.
    for (const auto& c : refused) {
        messages.texts.clear();
        EXPECT_FALSE(setup.create({c.name, true, true})) << c.name.toStdString();
        EXPECT_EQ(messages.texts, QStringList{c.message}) << c.name.toStdString();
    }
    EXPECT_EQ(setup.companies().size(), 2);
    // Still the 14 bytes written above, so the refusal did not overwrite the file.
    EXPECT_EQ(QFile(file("Vieja")).size(), qint64(14));

    // Added before the copy is made, so that the new company's users include pepe and the login
    // below can succeed.
    addUser(ctx->cnn(), 20, "pepe", "Clave20", "Pepe");
    messages.texts.clear();
    ASSERT_TRUE(setup.create({"Mi Tienda", false, false}));
    EXPECT_EQ(setup.companies().last().BaseDeDatos, "Morva_Lorimet_Mi Tienda.db");
    core::LoginLogic login(*ctx);
    EXPECT_EQ(login.entrar("pepe", "Clave20", true, "Mi Tienda", "Morva_Lorimet_Mi Tienda.db"),
              core::LoginResult::LoggedIn)
        << messages.texts.join('\n').toStdString();
    EXPECT_EQ(ctx->session().companyName(), "Mi Tienda");
}

TEST_P(MultiEmpresaTest, AFailedCopyLeavesNeitherFileNorRow) {
    // With this table gone the copy cannot be completed; create must then give one message and
    // leave only the main company.
    ctx->cnn().exec("drop table Tbl_Hist_Pasivos");
    CompanySetup setup(*ctx);
    EXPECT_FALSE(setup.create({"Sucursal2", false, false}));
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_FALSE(QFile::exists(file("Sucursal2")));
    EXPECT_EQ(setup.companies().size(), 1);
}

TEST_P(MultiEmpresaTest, DeletionAndSwitches) {
    CompanySetup setup(*ctx);
    ASSERT_TRUE(setup.create({"Sucursal2", false, false}));
    withDialog([&](TFrmMultiEmpresa& form) {
        QTableWidget* grid = part<QTableWidget>(form, "DBGrid1");
        // Row 0 is the main company: its switch is hidden and deletion is refused at once, without
        // a question.
        grid->setCurrentCell(0, 0);
        EXPECT_TRUE(part<QCheckBox>(form, "ChkSincronizar")->isHidden());
        part<QPushButton>(form, "BtnBorrarEmpresa")->click();
        EXPECT_EQ(messages.texts, QStringList{texts::kPrincipalNoSeBorra});

        grid->setCurrentCell(1, 0);
        EXPECT_FALSE(part<QCheckBox>(form, "ChkSincronizar")->isHidden());
        EXPECT_FALSE(part<QCheckBox>(form, "ChkConfiguracionSeparada")->isHidden());
        // The click is stored at once and leaves the other switch alone; setup reads it back while
        // the dialog is still open.
        part<QCheckBox>(form, "ChkSincronizar")->click();
        EXPECT_TRUE(setup.companies()[1].Sincronizar);
        EXPECT_FALSE(setup.companies()[1].ConfiguracionSeparada);

        messages.texts.clear();
        part<QPushButton>(form, "BtnBorrarEmpresa")->click();  // answered No
        EXPECT_EQ(messages.texts, QStringList{texts::kConfirmaBorrarEmpresa});
        EXPECT_EQ(grid->rowCount(), 2);

        // This time one Yes is queued, so the same click removes the row, the company and its
        // file.
        messages.answers = {true};
        grid->setCurrentCell(1, 0);
        part<QPushButton>(form, "BtnBorrarEmpresa")->click();
        EXPECT_EQ(grid->rowCount(), 1);
    });
    EXPECT_FALSE(QFile::exists(file("Sucursal2")));
    EXPECT_EQ(setup.companies().size(), 1);
}

MORVA_ON_BOTH_ENGINES(MultiEmpresaTest);

}  // namespace
}  // namespace morva::config::test
