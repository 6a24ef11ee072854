/*
 * Takes rows from an SQL query through a data set, a parsed template and the layout, once for each
 * engine the fixture is run with. Data set and column names are spelt in differing case on the
 * way, and the report must still find them.
 */
#include <gtest/gtest.h>

#include "reporting/Layout.h"
#include "reporting/ReportData.h"
#include "reporting/TemplateReader.h"
#include "tests/support/TestDatabase.h"

namespace morva::report {
namespace {

class DataSetQueryTest : public test::EngineTest {
protected:
    DataSetQueryTest() : EngineTest(test::TestDatabase::Contents::Empty) {}
};

TEST_P(DataSetQueryTest, QueryRowsFeedAReportWhateverTheCaseOfTheColumns) {
    db().exec(QStringLiteral("CREATE TABLE rep_lineas (Id INTEGER, Nombre VARCHAR(40), Total NUMERIC(19,4))"));
    // Inserted in reverse, so Arroz comes first below only through the query's ORDER BY.
    db().exec(QStringLiteral("INSERT INTO rep_lineas VALUES (2, 'Frijol', 32), (1, 'Arroz', 25.5)"));
    QSqlQuery query = db().exec(QStringLiteral("SELECT Id, Nombre, Total FROM rep_lineas ORDER BY Id"));
    ReportData data;
    data.setDataSet(QStringLiteral("Lineas"), DataSet::fromQuery(query));
    // Stored as "Lineas" and found as "lineas".
    ASSERT_EQ(data.dataSet(QStringLiteral("lineas"))->rowCount(), 2);

    const Template report = readTemplate(
        QStringLiteral("<report><data dataset=\"Lineas\"><row height=\"5\">"
                       "<text x=\"0\" y=\"0\" width=\"50\" height=\"5\">[Lineas.\"NOMBRE\"]</text></row></data>"
                       "<summary height=\"5\"><text x=\"0\" y=\"0\" width=\"50\" height=\"5\" "
                       "format=\"money\">[SUM(Lineas.\"total\")]</text>"
                       "</summary></report>"),
        QStringLiteral("Lineas.xml"));
    const QStringList items = describe(layoutReport(report, data).pages[0]);
    // The two 5 mm rows start at 10 and 15, which puts the summary at 20. Its sum is 25.5 + 32 =
    // 57.5, shown as "$57.50".
    EXPECT_EQ(items, (QStringList{QStringLiteral("text 10.0 10.0 50.0 5.0 \"Arroz\""),
                                  QStringLiteral("text 10.0 15.0 50.0 5.0 \"Frijol\""),
                                  QStringLiteral("text 10.0 20.0 50.0 5.0 \"$57.50\"")}));
}

MORVA_ON_BOTH_ENGINES(DataSetQueryTest);

}  // namespace
}  // namespace morva::report
