/*
 * Prepares the data for the report tests and turns report results into text that can be compared.
 * The set-up registers the report screens, and the add helpers write rows with defaults that a
 * test can replace. A test then opens a screen, runs it with show() and passes the data to
 * rowsOf(). The row helpers write straight to the tables, so ids such as a product's Familia must
 * match rows the test adds itself.
 */
#include "pos/reports/tests/ReportsFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <cmath>

#include "pos/reports/ReportsModule.h"

namespace morva::reports::test {

void ReportsTest::SetUpWithDatabase() {
    MainWindowFixture::SetUpWithDatabase();
    registerReportsModule(modules);
}

void ReportsTest::TearDown() {
    // The child windows close while the main window and the base fixture still exist; a test that
    // opened no main window skips this.
    if (main) closeChildren();
    MainWindowFixture::TearDown();
}

// Leaves out 27, 29 and 37, which tests append to the returned copy when their screens need them.
QList<int> ReportsTest::allModules() {
    return {24, 25, 26,  28,  30,  31,  32,  34,  35,  36,  38,  39,  40,  86, 88,
            89, 90, 115, 116, 119, 121, 164, 190, 201, 308, 315, 318, 351, 352};
}

void ReportsTest::addFamily(int id, const QString& nombre) {
    ctx->cnn().insert(QStringLiteral("tbl_app_familias"), {{"Id", id}, {"Nombre", nombre}});
}

void ReportsTest::addSupplier(int id, const QString& nombre) {
    ctx->cnn().insert(QStringLiteral("tbl_app_proveedores"), {{"Id", id}, {"Nombre", nombre}});
}

void ReportsTest::addSeller(int id, const QString& nombre) {
    ctx->cnn().insert(QStringLiteral("tbl_app_vendedores"), {{"Id", id}, {"Nombre", nombre}});
}

void ReportsTest::addCustomer(int id, const QString& nombre, const QVariantMap& more) {
    QVariantMap values{{"Id", id}, {"Nombre", nombre}};
    values.insert(more);
    ctx->cnn().insert(QStringLiteral("tbl_app_clientes"), values);
}

void ReportsTest::addProduct(int id, const QString& nombre, const QVariantMap& more) {
    QVariantMap values{{"Id", id},          {"Nombre", nombre}, {"CodigoDeBarras", QString::number(id)},
                       {"TipoProducto", 1}, {"Precio1", 0},     {"Costo", 0}};
    // Values in more replace the defaults of the same name, so a barcode given there wins over the
    // id used as barcode.
    values.insert(more);
    ctx->cnn().insert(QStringLiteral("tbl_app_productos"), values);
}

void ReportsTest::addNote(int id, const QString& fecha, const QVariantMap& values) {
    QVariantMap row{{"Id", id}, {"Fecha", fecha}, {"Tipo", "Venta"}, {"Total", 0}, {"Usuario", 2}};
    row.insert(values);
    ctx->cnn().insert(QStringLiteral("tbl_app_saldos"), row);
}

void ReportsTest::addLine(const QString& fecha, const QVariantMap& values) {
    QVariantMap row{{"Fecha", fecha}, {"Tipo", "Venta"}, {"Usuario", 2}, {"Vendedor", 0}};
    row.insert(values);
    ctx->cnn().insert(QStringLiteral("tbl_app_kardex"), row);
}

const report::ReportData& ReportsTest::show(ReportScreen* screen) {
    // A refused report comes back here too, so tests of a refusal look at messages and not at the
    // data.
    screen->showButton()->click();
    return screen->lastData();
}

namespace {

QString plain(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bool number = false;
    const double d = v.toDouble(&number);
    // Text that reads as a number also ends up here and loses its leading zeros. Rounding hides
    // small differences in calculated values: 0.33333 becomes 0.3333.
    if (number) return QString::number(std::round(d * 10000) / 10000, 'g', 15);
    return v.toString();
}

}  // namespace

QVariantMap with(QVariantMap base, const QVariantMap& more) {
    // base is a copy, so a shared set of values can be reused for several products.
    base.insert(more);
    return base;
}

QStringList rowsOf(const report::ReportData& data, const QString& dataset, const QStringList& fields) {
    const report::DataSet* set = data.dataSet(dataset);
    // A missing data set or field gives a marker text, so a wrong name fails the comparison and
    // cannot pass for an empty result.
    if (!set) return {QStringLiteral("<sin conjunto %1>").arg(dataset)};
    QStringList rows;
    for (int r = 0; r < set->rowCount(); ++r) {
        QStringList values;
        for (const QString& field : fields) {
            const int f = set->fieldIndex(field);
            values << (f < 0 ? QStringLiteral("<sin campo %1>").arg(field) : plain(set->value(r, f)));
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace morva::reports::test
