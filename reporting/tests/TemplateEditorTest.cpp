/*
 * Edits a shipped template through the editor and checks that each change reaches the XML text,
 * the tree and the saved file, while broken text reaches no file. Two temporary folders stand for
 * the installation: one holds the shipped template, the other receives the company copy. The
 * editor and the tests share one locator over both folders, so a saved copy can be loaded back by
 * its plain name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "reporting/PreviewWindow.h"
#include "reporting/TemplateEditor.h"
#include "reporting/tests/ReportTestSupport.h"

namespace morva::report {
namespace {

// A file that cannot be opened reads as an empty string, so a missing copy fails the comparison
// with the text expected in it.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class TemplateEditorTest : public ::testing::Test {
protected:
    // Only the shipped folder is filled. The company folder starts empty, so a copy found there
    // was written by the editor.
    void SetUp() override {
        QFile::copy(test::dataPath(QStringLiteral("VentasPorFamilia.xml")),
                    shipped.filePath(QStringLiteral("VentasPorFamilia.xml")));
    }
    QString companyCopy() const { return company.filePath(QStringLiteral("Reportes/VentasPorFamilia.xml")); }

    // Declared before the locator because members are initialised in order and the locator is
    // built from both paths.
    QTemporaryDir company, shipped;
    TemplateLocator locator{company.path(), shipped.path()};
};

TEST_F(TemplateEditorTest, EditsAPropertySavesTheCompanyCopyAndRestoresTheShippedOne) {
    TemplateEditor editor(locator, QStringLiteral("VentasPorFamilia"), test::salesData());
    EXPECT_TRUE(editor.problem().isEmpty()) << editor.problem().toStdString();
    EXPECT_EQ(editor.preview()->pageCount(), 1);

    // report > title > text: move the title and change its words.
    QTreeWidgetItem* title = editor.tree()->topLevelItem(0)->child(1)->child(0);
    // setProperty takes no item, so the element to change must be made current first.
    editor.tree()->setCurrentItem(title);
    editor.setProperty(QStringLiteral("x"), QStringLiteral("12.5"));
    // This property name stands for the text between the tags, unlike x, which is an attribute.
    editor.setProperty(QStringLiteral("(contenido)"), QStringLiteral("Resumen de [Sucursal]"));
    EXPECT_TRUE(editor.text().contains(QStringLiteral("<text x=\"12.5\"")));
    EXPECT_TRUE(editor.text().contains(QStringLiteral(">Resumen de [Sucursal]</text>")));
    // The item is asked from the tree again, which also shows that the selection stays on the
    // edited element after both changes.
    EXPECT_EQ(editor.tree()->currentItem()->text(0), QStringLiteral("text Resumen de [Sucursal]"));

    ASSERT_TRUE(editor.save());
    EXPECT_EQ(readAll(companyCopy()), editor.text());
    // The locator prefers the company copy, so 12.5 here proves that the saved file is the one in
    // use.
    EXPECT_EQ(locator.load(QStringLiteral("VentasPorFamilia")).title->objects[0].x, 12.5);

    ASSERT_TRUE(editor.restoreShipped());
    // Restoring leaves a company copy with the shipped text. Had it deleted the copy, the left
    // side would be empty.
    EXPECT_EQ(readAll(companyCopy()), readAll(shipped.filePath(QStringLiteral("VentasPorFamilia.xml"))));
}

TEST_F(TemplateEditorTest, BrokenTextIsNeverSaved) {
    TemplateEditor editor(locator, QStringLiteral("VentasPorFamilia"), ReportData());
    EXPECT_TRUE(editor.problem().isEmpty());  // data missing from the preview is no fault of the template
    editor.setText(QStringLiteral("<report>\n  <title height=\"5\">\n</report>\n"));
    EXPECT_TRUE(editor.problem().contains(QStringLiteral("línea 3"))) << editor.problem().toStdString();
    EXPECT_FALSE(editor.save());
    // Nothing was saved earlier in this test, so the absent file shows that the refused save wrote
    // nothing.
    EXPECT_FALSE(QFile::exists(companyCopy()));
}

}  // namespace
}  // namespace morva::report
