/*
 * Covers how a template is found and how its faults are reported. The locator tests put small
 * files in temporary company and shipped folders and check which one is loaded, or which message
 * comes back. The reader tests parse text directly and compare messages down to the line number,
 * and the last one extracts the example from the README and lays it out. Error messages pass
 * through messageOf, which turns a ReportError into a string to compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "reporting/Layout.h"
#include "reporting/ReportError.h"
#include "reporting/TemplateLocator.h"
#include "reporting/TemplateReader.h"
#include "reporting/tests/ReportTestSupport.h"

namespace morva::report {
namespace {

// Creates the folders first, since QFile makes a file but not its parent directories. The file is
// closed on return, so the text is complete when the locator reads it.
void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// An empty result means that nothing was thrown. Exceptions other than ReportError pass through
// and fail the test.
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ReportError& error) {
        return error.message();
    }
    return {};
}

class TemplateFileTest : public ::testing::Test {
protected:
    QTemporaryDir company, shipped;
    TemplateLocator locator{company.path(), shipped.path()};
};

TEST_F(TemplateFileTest, CompanyCopyComesFirstThenTheShippedOne) {
    // The two copies differ only in their name attribute, which tells afterwards which file was
    // loaded.
    writeText(shipped.filePath(QStringLiteral("NotaMini.xml")), QStringLiteral("<report name=\"fabrica\"/>"));
    EXPECT_EQ(locator.load(QStringLiteral("NotaMini")).name, QStringLiteral("fabrica"));
    writeText(company.filePath(QStringLiteral("Reportes/NotaMini.xml")), QStringLiteral("<report name=\"empresa\"/>"));
    // Asked for with the extension this time and without it before: both forms reach the same
    // template.
    EXPECT_EQ(locator.load(QStringLiteral("NotaMini.xml")).name, QStringLiteral("empresa"));
}

TEST_F(TemplateFileTest, MissingTemplateNamesTheFile) {
    // With the template in neither folder, the message gives the company path, in the separators
    // of the platform.
    const QString expected = QStringLiteral("No se encontró la plantilla de reporte \"%1\".")
                                 .arg(QDir::toNativeSeparators(
                                     company.filePath(QStringLiteral("Reportes/NotaLaser.xml"))));
    EXPECT_EQ(messageOf([&] { locator.load(QStringLiteral("NotaLaser")); }), expected);
}

TEST_F(TemplateFileTest, NamesWithFoldersAreRefused) {
    // A real file one level above Reportes, so "../secreto" would lead to an existing template.
    // The refusal must therefore come from the name itself and not from a failed search.
    writeText(company.filePath(QStringLiteral("secreto.xml")), QStringLiteral("<report/>"));
    for (const char* name : {"../secreto", "/etc/passwd", "Reportes/../../secreto", ""})
        EXPECT_TRUE(messageOf([&] {
                        // find alone has to refuse the name, before any file is read.
                        locator.find(QLatin1String(name));
                    }).startsWith(QStringLiteral("Nombre de plantilla no válido")))
            << name;
}

TEST(TemplateReaderTest, FaultsNameTheFileAndTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<report>\n  <page size=\"Letter\">\n  <title height=\"5\"/>\n</report>\n",
         "Error de sintaxis en la plantilla \"Roto.xml\", línea 4: "},
        {"<report>\n  <page size=\"Carta\"/>\n</report>\n",
         "Error en la plantilla \"Roto.xml\", línea 2: tamaño de página desconocido \"Carta\"."},
        {"<report>\n  <data dataset=\"A\">\n    <row height=\"5\">\n      <text x=\"0\" y=\"0\" width=\"10\" "
         "height=\"5\">[A.\"x\" +]</text>\n"
         "    </row>\n  </data>\n</report>\n",
         "Error en la plantilla \"Roto.xml\", línea 4: Expresión no válida \"A.\"x\" +\": la expresión está "
         "incompleta.."},
        {"<report>\n\n  <summary height=\"alto\"/>\n</report>\n",
         "Error en la plantilla \"Roto.xml\", línea 3: el atributo \"height\" debe ser un número."},
        {"<report>\n  <title height=\"5\">\n    <texto/>\n  </title>\n</report>\n",
         "Error en la plantilla \"Roto.xml\", línea 3: elemento desconocido <texto>."},
        {"<report>\n  <title height=\"5\">\n    <text x=\"0\" y=\"0\" width=\"10\" height=\"5\" colour=\"red\"/>\n  "
         "</title>\n</report>\n",
         "Error en la plantilla \"Roto.xml\", línea 3: atributo desconocido \"colour\" en <text>."},
    };
    for (const auto& c : cases) {
        const QString message = messageOf(
            [&] { readTemplate(QString::fromUtf8(c.first), QStringLiteral("Roto.xml")); });
        // Only the start is compared, because the syntax error case leaves open the explanation
        // that follows the line number.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.second))) << message.toStdString();
    }
}

// The complete example of reporting/README.md must stay a working template.
TEST(TemplateReaderTest, ReadmeExampleLaysOut) {
    QFile readme(QStringLiteral(MORVA_SOURCE_DIR "/reporting/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Takes the first XML block of the README, so an example placed before the complete one would
    // be tested in its place.
    const qsizetype start = text.indexOf(QStringLiteral("```xml\n"));
    ASSERT_GE(start, 0);
    // The opening mark is 7 characters long: three backticks, "xml" and the line break. The search
    // starts after it, or it would find the opening mark again.
    const qsizetype end = text.indexOf(QStringLiteral("```"), start + 7);
    const Template report = readTemplate(text.mid(start + 7, end - start - 7), QStringLiteral("README.md"));
    const Document document = layoutReport(report, test::salesData());
    ASSERT_EQ(document.pages.size(), 1u);
    const QStringList items = describe(document.pages[0]);
    // Exactly one item may show the grand total, so a total printed twice fails as well as a
    // missing one.
    EXPECT_EQ(items.filter(QStringLiteral("$185.90")).size(), 1);
    EXPECT_EQ(items.filter(QStringLiteral("Página 1 de 1")).size(), 1);
}

}  // namespace
}  // namespace morva::report
