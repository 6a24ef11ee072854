/*
 * Tests the product key query, the product key picker and the unit picker against a small catalog.
 * SetUpWithDatabase adds the catalog rows through the fixture's connection, and the expected lists
 * below are worked out from those rows. The picker tests drive the widgets directly and mostly
 * read the result back as the first column of a grid. Changing a seeded row can therefore shift
 * row numbers and lists in several tests at once.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "pos/goods/SeleccionClaveSAT.h"
#include "pos/goods/SeleccionUnidad.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

// A few keys of two product divisions and one service division.
class SatPickersTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        db::Database& db = ctx->cnn();
        // The clase argument packs an eight-digit code and the class name into one string, so the
        // code must be exactly eight characters. "10111300Truchas" gives division 10000000, group
        // 10110000, class 10111300 and the name "Truchas".
        const auto clasif = [&](const char* tipo, const char* division, const char* grupo, const char* clase) {
            db.insert("Tbl_SAT_Clasif_ClavesProductosYServicios", {{"Tipo", tipo},
                                                                   {"cve_division", QString(clase).left(2) + "000000"},
                                                                   {"division", division},
                                                                   {"cve_grupo", QString(clase).left(4) + "0000"},
                                                                   {"Grupo", grupo},
                                                                   {"cve_clase", QString(clase).left(6) + "00"},
                                                                   {"Clase", clase + 8}});
        };
        clasif("Producto", "Animales vivos", "Animales de granja", "10101500Ganado");
        clasif("Producto", "Animales vivos", "Peces", "10111300Truchas");
        clasif("Producto", "Alimentos", "Bebidas", "50202300Refrescos");
        clasif("Servicio", "Servicios de limpieza", "Limpieza", "76111500Oficinas");
        const auto key = [&](const char* clave, const char* descripcion) {
            db.insert("Tbl_SAT_ClavesProductosYServicios", {{"ClaveProdServ", clave}, {"Descripcion", descripcion}});
        };
        key("10101500", "Ganado de granja");
        key("10101501", "Gatos vivos");
        key("10111302", "Truchas vivas");
        key("50202301", "Refrescos de cola");
        key("76111501", "Limpieza de oficinas");
        // This key has no classification row, yet the tests expect it in both the product and the
        // service listing.
        key("01010101", "No existe en el catálogo");
        db.insert("Tbl_SAT_Unidades", {{"Id", 1}, {"ClaveUnidad", "H87"}, {"Nombre", "Pieza"}});
        db.insert("Tbl_SAT_Unidades", {{"Id", 2}, {"ClaveUnidad", "KGM"}, {"Nombre", "Kilogramo"}});
        db.insert("Tbl_SAT_Unidades", {{"Id", 3}, {"ClaveUnidad", "LTR"}, {"Nombre", "Litro"}});
        // Clears the table first so that the common units grid holds exactly the one row added
        // next.
        db.exec("delete from Tbl_App_Unidades");
        db.insert("Tbl_App_Unidades", {{"Unidad", "Pieza"}, {"ClaveSAT", "H87"}});
    }
    // Each row needs an item in column 0, because item() returns null for an empty cell.
    static QStringList keys(QTableWidget* grid) {
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row) shown << grid->item(row, 0)->text();
        return shown;
    }
};

TEST_P(SatPickersTest, QueryBindsEveryPrefixAndTheName) {
    SatKeyQuery query{{"10", "50'; drop table x; --"}, 2, "vivas", true};
    const QString sql = query.sql(ctx->cnn());
    // The prefixes and the name must travel as bound values, so neither may appear in the
    // statement text.
    EXPECT_FALSE(sql.contains("drop"));
    EXPECT_FALSE(sql.contains("vivas"));
    EXPECT_EQ(query.params().value("p1").toString(), "50'; drop table x; --");
    QSqlQuery q = ctx->cnn().exec(sql, query.params());
    QStringList found;
    while (q.next()) found << q.value(0).toString();
    // "Truchas vivas" matches both the prefix 10 and the name, while "Gatos vivos" fails on the
    // name. 01010101 is returned although it matches neither.
    EXPECT_EQ(found, (QStringList{"01010101", "10111302"}));
}

TEST_P(SatPickersTest, KeyPickerBrowsesByClassificationAndPaintsKeys) {
    TFrmSeleccionClaveSAT picker(*ctx);
    picker.show();
    EXPECT_EQ(keys(picker.DBGrid1), (QStringList{"01010101", "10101500", "10101501", "10111302", "50202301"}));
    // Row 1 is 10101500, which is also a class code, and row 2 is the plain key 10101501.
    EXPECT_EQ(picker.DBGrid1->item(1, 1)->background().color(), QColor(255, 255, 128));
    EXPECT_EQ(picker.DBGrid1->item(2, 0)->background().color(), QColor(0, 255, 128));

    picker.CmbDivision->setCurrentIndex(picker.CmbDivision->findText("Animales vivos"));
    // Setting the index from code does not emit activated, which Qt reserves for a user's choice,
    // so the test emits it.
    emit picker.CmbDivision->activated(picker.CmbDivision->currentIndex());
    // Choosing a division drops 01010101, which the unfiltered list includes.
    EXPECT_EQ(keys(picker.DBGrid1), (QStringList{"10101500", "10101501", "10111302"}));
    ASSERT_EQ(picker.CmbGrupo->count(), 2);
    picker.CmbGrupo->setCurrentIndex(picker.CmbGrupo->findText("Peces"));
    emit picker.CmbGrupo->activated(picker.CmbGrupo->currentIndex());
    EXPECT_EQ(keys(picker.DBGrid1), QStringList{"10111302"});
    EXPECT_EQ(picker.CmbClase->count(), 1);

    // Switching to services must also discard the division and group chosen for products.
    picker.BtnServicios->click();
    EXPECT_EQ(picker.CmbGrupo->count(), 0);
    EXPECT_EQ(picker.CmbDivision->currentIndex(), -1);
    EXPECT_EQ(keys(picker.DBGrid1), (QStringList{"01010101", "76111501"}));

    QString clave, descripcion;
    // Queued before showFor so that it runs from the event loop while the picker is open. Row 1 is
    // 76111501 only if the services listing is still in place; in the product listing it would be
    // 10101500.
    QTimer::singleShot(0, &picker, [&] {
        picker.DBGrid1->setCurrentCell(1, 0);
        picker.BtnAsignar->click();
    });
    picker.hide();
    picker.showFor([&](const QString& c, const QString& d) {
        clave = c;
        descripcion = d;
    });
    EXPECT_EQ(clave, "76111501");
    EXPECT_EQ(descripcion, "Limpieza de oficinas");
}

TEST_P(SatPickersTest, QuickTypingRunsOneSearchAfterThePause) {
    TFrmSeleccionClaveSAT picker(*ctx);
    picker.show();
    // Taken after show(), so searches made while opening do not count.
    const int before = picker.searches();
    QTest::keyClicks(picker.TxtNombre, "vivos");
    EXPECT_EQ(picker.searches(), before);
    QTRY_COMPARE_WITH_TIMEOUT(picker.searches(), before + 1, 2000);
    // Leaves time for a surplus second search to show up before the count is checked again.
    QTest::qWait(400);
    EXPECT_EQ(picker.searches(), before + 1);
    EXPECT_EQ(keys(picker.DBGrid1), (QStringList{"01010101", "10101501"}));
}

TEST_P(SatPickersTest, UnitPickerListsCommonUnitsAndFiltersByName) {
    TFrmSeleccionUnidad picker(*ctx);
    picker.show();
    ASSERT_EQ(picker.GridComunes->rowCount(), 1);
    EXPECT_EQ(picker.GridComunes->item(0, 0)->text(), "H87");
    EXPECT_EQ(picker.GridUnidades->rowCount(), 3);
    // "LO" matches "Kilogramo" regardless of case, and the grid is checked at once, with no typing
    // pause as in the key picker.
    picker.TxtNombre->setText("LO");
    EXPECT_EQ(keys(picker.GridUnidades), QStringList{"KGM"});
}

MORVA_ON_BOTH_ENGINES(SatPickersTest);

}  // namespace
}  // namespace morva::goods::test
