/*
 * Shared helpers of the reporting tests: they load templates from the test data directory, run
 * command-line tools and supply one fixed set of sales. testTemplate finds its file through
 * dataPath and parses it with readTemplate, while pdfText is a runTool call with fixed arguments.
 * The tests repeat figures worked out from salesData, so a changed amount there must be carried
 * into their expectations.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "TestPaths.h"
#include "reporting/ReportData.h"
#include "reporting/Template.h"
#include "reporting/TemplateReader.h"

namespace morva::report::test {

inline QString dataPath(const QString& name) { return QStringLiteral(MORVA_TEST_DATA_DIR "/") + name; }

inline Template testTemplate(const QString& name) {
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("falta " + name.toStdString());
    // The name goes along so that a fault in the template can be reported with its file.
    return readTemplate(QString::fromUtf8(file.readAll()), name);
}

// Standard output of a command-line tool (pdftotext, pdftoppm, zbarimg).
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds. A tool that cannot start yields an empty string, so the failure
    // appears in the caller's check of the output.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString& path) {
    // The final "-" sends the text to standard output, and -layout keeps the columns of a row on
    // one line, which lets tests look for a product together with its price.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The sales of two families and their payments, as the grouped report reads them.
inline ReportData salesData() {
    ReportData data;
    data.setDataSet(QStringLiteral("Ventas"),
                    DataSet({QStringLiteral("familia"), QStringLiteral("producto"), QStringLiteral("total")},
                            {{QStringLiteral("Abarrotes"), QStringLiteral("Arroz 1 kg"), 25.5},
                             {QStringLiteral("Abarrotes"), QStringLiteral("Frijol"), 32.0},
                             {QStringLiteral("Lácteos"), QStringLiteral("Leche"), 26.5},
                             {QStringLiteral("Lácteos"), QStringLiteral("Queso"), 89.9},
                             {QStringLiteral("Lácteos"), QStringLiteral("Yogur"), 12.0}}));
    // The payments add up to the sales: 100.00 + 85.90 = 185.90.
    data.setDataSet(QStringLiteral("Pagos"),
                    DataSet({QStringLiteral("Forma"), QStringLiteral("Importe")},
                            {{QStringLiteral("Efectivo"), 100.0}, {QStringLiteral("Tarjeta"), 85.9}}));
    data.setVariable(QStringLiteral("Sucursal"), QStringLiteral("Centro"));
    return data;
}

}  // namespace morva::report::test
