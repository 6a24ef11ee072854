/*
 * Checks the compiled release notes from two sides: the stored blocks against the version chain
 * and fixed totals, and the rows an installed version is shown. The first test walks
 * releaseBlocks() once and compares what it gathered afterwards. The others ask listFor() for rows
 * and pass them through textLines(), which must keep the heading first and the blank row last. A
 * new block or note shifts the totals here and the row counts of earlier versions.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "updater/Versions.h"
#include "updater/release_notes/ReleaseNotes.h"

namespace morva::updater::test {
namespace {

TEST(ReleaseNotesTest, TheCompiledNotesHoldEveryBlockAndKind) {
    const QList<ReleaseBlock>& blocks = releaseBlocks();
    QStringList versions;
    QMap<QString, int> kinds;
    int notes = 0, single = 0, largest = 0;
    for (const ReleaseBlock& block : blocks) {
        versions << block.version;
        notes += int(block.notes.size());
        single += block.notes.size() == 1 ? 1 : 0;
        largest = std::max(largest, int(block.notes.size()));
        // The place in the chain decides, since as text "5.10" would sort before "5.7". From 5.7
        // on a label needs its date, as in "5.14.1 06/Dic/2017"; before that it is the bare
        // version. A version outside the chain has index -1 and so counts as undated.
        const bool dated = chainOrder().indexOf(block.version) >= chainOrder().indexOf("5.7");
        const QRegularExpression label(dated ? "^" + QRegularExpression::escape(block.version) +
                                                   " \\d\\d/(Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sept|Oct|Nov|Dic)/\\d{4}$"
                                             : "^" + QRegularExpression::escape(block.version) + "$");
        EXPECT_TRUE(label.match(block.label).hasMatch()) << block.label.toStdString();
        for (const ReleaseNote& note : block.notes) {
            ++kinds[note.tipo];
            EXPECT_GE(note.detalle.size(), 23) << note.detalle.toStdString();
            EXPECT_LE(note.detalle.size(), 180) << note.detalle.toStdString();
            EXPECT_GE(note.descripcion.size(), 6) << note.descripcion.toStdString();
            EXPECT_LE(note.descripcion.size(), 29) << note.descripcion.toStdString();
        }
    }
    // Order counts too: the blocks must follow the chain, less the four versions that have no
    // notes.
    QStringList expectedVersions = chainOrder();
    for (const char* without : {"2", "0", "5.13.2", "5.13.6"}) expectedVersions.removeOne(without);
    EXPECT_EQ(versions, expectedVersions);
    EXPECT_EQ(notes, 325);
    EXPECT_EQ(single, 9);
    EXPECT_EQ(largest, 21);
    EXPECT_EQ(blocks[versions.indexOf("5.6.2")].notes.size(), 21);
    // Kinds are counted as spelled, so "Corrección" and "Correcciones" stay apart. The counts add
    // up to the 325 notes above.
    const QMap<QString, int> expectedKinds{{"Corrección", 108},   {"Mejora", 85},      {"Función", 84},
                                           {"Modificación", 16},  {"Reporte", 12},     {"Actualización SAT", 9},
                                           {"Compatibilidad", 2}, {"Correcciones", 2}, {"Eficientización", 1},
                                           {"Actualización", 1},  {"Módulo", 1},       {"Nuevo Módulo", 1},
                                           {"ACT. SAT", 1},       {"CAMBIOS SAT", 1},  {"Actualización Importante", 1}};
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_EQ(blocks[versions.indexOf("5.3")].notes[4],
              (ReleaseNote{"Corrección", "Reasignación Cliente",
                           "Corrección de detalle al reasignar cliente a una nota de crédito  "}));
}

TEST(ReleaseNotesTest, AVersionListsTheBlocksAfterIt) {
    // Two rows of each count are the heading and the closing blank, so 2 means no blocks, as for
    // an empty version or one with a stray space. "5.14" gives 4: those two, the 5.14.1 version
    // row and its single note.
    const struct {
        const char* installed;
        qsizetype rows;
    } cases[] = {{"2", 373}, {"5.13.15", 6}, {"5.14", 4},   {"5.14.1", 4}, {"5.14.2", 2},
                 {"", 2},    {"5.15", 2},    {"5.13.0", 2}, {"5.13 ", 2},  {" 5.13", 2}};
    for (const auto& c : cases) {
        const QList<ReleaseNote> rows = listFor(c.installed);
        EXPECT_EQ(rows.size(), c.rows) << c.installed;
        EXPECT_EQ(textLines(rows).size(), c.rows) << c.installed;
        EXPECT_EQ(textLines(rows).first(), "Tipo - Descripción - Detalle");
        EXPECT_EQ(textLines(rows).last(), " -  - ");
    }
    EXPECT_EQ(listFor("0"), listFor("5.1.1"));
    // Row 0 is the heading, so row 1 names the first block listed.
    EXPECT_EQ(listFor("0")[1].descripcion, "5.2");
    EXPECT_EQ(listFor("5.13.2"), listFor("5.13.1"));
    EXPECT_EQ(listFor("5.13.6")[1].descripcion, "5.13.7 15/Jun/2016");
    EXPECT_EQ(listFor("5.1")[1].descripcion, "5.1.1");
}

TEST(ReleaseNotesTest, TheTextViewOfTheLastVersion) {
    const QStringList expected{"Tipo - Descripción - Detalle", "Versión - 5.14.1 06/Dic/2017 - " + QString(112, '-'),
                               "Correcciones - Correcciones - Correcciones Generales.", " -  - "};
    EXPECT_EQ(textLines(listFor("5.14")), expected);
    EXPECT_EQ(textLines(listFor("5.14.1")), expected);
    EXPECT_EQ(textLines(listFor("2"))[2],
              "Función - Credito Vencido  - Al momento de emitir un crédito, revisar saldo pendiente del cliente y que "
              "no existan facturas vencidas despues del limite de dias de crédito.");
}

}  // namespace
}  // namespace morva::updater::test
