/*
 * Checks the rows that buildPreInvoice computes from an in-memory InvoiceInput, without a
 * database. Each test takes issuerInput(), adds notes and options, and passes a mode of 3, 5 or 6.
 * The result has three parts: lines, totals and one cfdi row. The modes differ in how they round,
 * how they list the notes of a global invoice and which columns they fill, so the same kind of
 * input is run through several of them.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/MexicanFormat.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/preview/PreInvoice.h"
#include "pos/invoicing/tests/InputFixture.h"

namespace morva::invoicing::test {
namespace {

// A column that is not in the row comes back as an invalid QVariant. The tests use this through
// isValid() to tell an absent column from one holding zero or blank.
QVariant field(const QVariantMap& row, const char* name) { return row.value(QString::fromLatin1(name)); }

TEST(PreInvoice, GlobalOfModeFiveListsFortyNotesInTwoChunks) {
    InvoiceInput in = issuerInput();
    in.options.global = true;
    QStringList pieces;
    for (qint64 id = 100001; id <= 100040; ++id) {
        // The price is picked for the width of its printed total: 1064283.53 x 1.16 =
        // 1234568.8948, shown as $1,234,568.89. Six-digit ids keep all forty pieces equally long.
        Note n = note(id, {line(id, 5, "Pan", 1064283.53, 1)});  // total $1,234,568.89
        in.notes.push_back(n);
        pieces << QString::number(id) + " por un total de " + QString::fromStdString(mx::money(n.total)) + ", ";
    }
    // The split checked below rests on this length: 6 for the id, 17 for the words, 13 for the
    // money and 2 for the comma and blank. If the money format changes, this stops the test before
    // the chunk checks mislead.
    ASSERT_EQ(pieces.front().size(), 38);
    const PreInvoice pre = buildPreInvoice(in, 5);

    // A heading line and two chunks of the list.
    ASSERT_EQ(pre.lines.size(), 3u);
    EXPECT_EQ(field(pre.lines[0], "Descripcion").toString(), "Factura contiene las notas: ");
    // The heading line carries the whole subtotal, so the lines still add up to the document while
    // the chunks carry none of it.
    EXPECT_DOUBLE_EQ(field(pre.lines[0], "PUnitario").toDouble(), field(pre.totals[0], "Subtotal").toDouble());
    EXPECT_DOUBLE_EQ(field(pre.lines[0], "Importe").toDouble(), 40 * 1064283.53);
    // 27 pieces of 38 characters are the first past 1000.
    EXPECT_EQ(field(pre.lines[1], "Descripcion").toString(), pieces.mid(0, 27).join(QString()).trimmed());
    // 26 pieces make 988 characters and the 27th brings them to 1026, which closes the first chunk
    // and leaves 13 pieces here. Trimming takes off the last blank but leaves the comma after the
    // final note.
    EXPECT_EQ(field(pre.lines[2], "Descripcion").toString(), pieces.mid(27).join(QString()).trimmed());
    for (const QVariantMap& l : pre.lines) {
        EXPECT_EQ(field(l, "Folio").toInt(), 0);
        EXPECT_EQ(field(l, "Unidad").toString(), "N/A");
        EXPECT_EQ(field(l, "Codigo").toInt(), 0);
    }
    EXPECT_DOUBLE_EQ(field(pre.lines[2], "Importe").toDouble(), 0);
    ASSERT_EQ(pre.totals.size(), 1u);
    EXPECT_FALSE(field(pre.totals[0], "RFCCliente").isValid());
    EXPECT_EQ(field(pre.totals[0], "Cliente").toLongLong(), 12);
}

// The unit price and amount of one line, 2.12345 x 3, by mode.
struct LineCase {
    int mode;
    double pUnitario, importe;
};

TEST(PreInvoice, DetailedLinePriceAndAmountByMode) {
    // Mode 6 rounds the price to 2.12 first and multiplies afterwards, giving 6.36. Modes 5 and 3
    // round the price to four decimals, 2.1235. Mode 5 then leaves the product at 6.3705, while
    // mode 3 brings the amount to two decimals, 6.37.
    for (const LineCase& c : {LineCase{6, 2.12, 6.36}, LineCase{5, 2.1235, 2.1235 * 3}, LineCase{3, 2.1235, 6.37}}) {
        InvoiceInput in = issuerInput();
        in.notes = {note(1, {line(1, 5, "Clavo", 2.12345, 3)})};
        const PreInvoice pre = buildPreInvoice(in, c.mode);
        ASSERT_EQ(pre.lines.size(), 1u) << c.mode;
        EXPECT_DOUBLE_EQ(field(pre.lines[0], "PUnitario").toDouble(), c.pUnitario) << c.mode;
        EXPECT_DOUBLE_EQ(field(pre.lines[0], "Importe").toDouble(), c.importe) << c.mode;
        EXPECT_EQ(field(pre.lines[0], "Descripcion").toString(), "Clavo");
    }
}

TEST(PreInvoice, DetailedOfModeSixRetainsOnTheDocumentSums) {
    InvoiceInput in = issuerInput();
    // Subtotal 10 x 2 + 5.5 = 25.5, and IVA at 16% is 4.08.
    in.notes = {note(1, {line(1, 5, "Pan", 10, 2)}), note(2, {line(2, 6, "Leche", 5.5, 1)})};
    in.notes[0].infoDescuento = "10% cliente";
    // The payment data is set on the second note alone, so finding it in the cfdi row shows which
    // note supplied it.
    in.notes[1].metodoPago = "04-Tarjeta de Crédito";
    in.notes[1].cuenta = "1234";
    in.notes[1].credito = true;
    in.options.retainIva = true;
    in.options.retainIvaRate = 10.6667;
    in.options.retainIsr = true;
    in.options.retainIsrRate = 10;
    const PreInvoice pre = buildPreInvoice(in, 6);

    ASSERT_EQ(pre.totals.size(), 2u);  // one per note
    // The retained rate is a part of the 16 points charged: 4.08 x 10.6667 / 16 is about 2.72.
    const double retainedIva = 4.08 * 10.6667 / 16;
    // Each row repeats the sums of the whole document, not those of its own note. What differs is
    // the note's own data, such as the discount text checked after the loop.
    for (const QVariantMap& t : pre.totals) {
        EXPECT_EQ(field(t, "Folio").toInt(), 0);
        EXPECT_DOUBLE_EQ(field(t, "Subtotal").toDouble(), 25.5);
        EXPECT_DOUBLE_EQ(field(t, "IVA").toDouble(), 4.08);
        EXPECT_DOUBLE_EQ(field(t, "IVARetenido").toDouble(), retainedIva);
        EXPECT_DOUBLE_EQ(field(t, "ISRRetenido").toDouble(), 2.55);
        // 25.5 + (4.08 - 2.72) - 2.55 comes to about 24.31, the amount that TotalConLetra spells
        // out below.
        EXPECT_DOUBLE_EQ(field(t, "Total").toDouble(), 25.5 + (4.08 - retainedIva) - 2.55);
        EXPECT_DOUBLE_EQ(field(t, "TasaIVARetenido").toDouble(), 10.6667);
        EXPECT_EQ(field(t, "RFCCliente").toString(), "XEXX010101000");
        EXPECT_EQ(field(t, "ImpuestoNombre").toString(), "IVA (IVA 16%)");
    }
    EXPECT_EQ(field(pre.totals[0], "DescuentoAplicado").toString(), "10% cliente");
    EXPECT_EQ(field(pre.totals[0], "TotalConLetra").toString(), "VEINTICUATRO PESOS 31/100 M.N.");
    ASSERT_EQ(pre.lines.size(), 2u);
    // Tax of this line alone: 16% of 20.
    EXPECT_EQ(field(pre.lines[0], "IVA").toString(), "002 - IVA$3.20");
    EXPECT_EQ(field(pre.lines[0], "ClaveSAT").toString(), "50202306");
    // The payment columns of the last note, as stored.
    EXPECT_EQ(field(pre.cfdi, "MetodoPago").toString(), "04-Tarjeta de Crédito");
    EXPECT_EQ(field(pre.cfdi, "Cuenta").toString(), "1234");
    EXPECT_EQ(field(pre.cfdi, "CondicionesDePago").toString(), "Credito");
    EXPECT_EQ(field(pre.cfdi, "UsoCFDI").toString(), "G01 Adquisición de mercancias");
    EXPECT_EQ(field(pre.cfdi, "Folio").toString(), "0");
}

// A global pre-invoice with lodging tax and IVA retained in full: mode 6
// leaves the tax out of the total, mode 5 keeps it.
TEST(PreInvoice, GlobalRetentionLeavesLodgingTaxOutInModeSixOnly) {
    // The room costs 20, with 3.20 of IVA and 0.60 of lodging tax. Retaining 16 of 16 points
    // cancels the IVA, so the totals differ by the lodging tax alone: 20.0 against 20.6.
    for (const auto& [mode, total] : {std::pair(6, 20.0), std::pair(5, 20.6)}) {
        InvoiceInput in = issuerInput();
        NoteLine room = line(7, 5, "Hospedaje", 10, 2);
        room.ish = 3;
        room.totalIsh = 0.6;
        in.notes = {note(7, {room})};
        in.options.global = true;
        in.options.retainIva = true;
        in.options.retainIvaRate = 16;
        const PreInvoice pre = buildPreInvoice(in, mode);
        ASSERT_EQ(pre.totals.size(), 1u);
        EXPECT_DOUBLE_EQ(field(pre.totals[0], "Total").toDouble(), total) << mode;
        // The lodging tax is still reported in its own column in mode 6, even though the total
        // leaves it out.
        EXPECT_DOUBLE_EQ(field(pre.totals[0], "ISH").toDouble(), 0.6) << mode;
        EXPECT_FALSE(field(pre.totals[0], "DescuentoAplicado").isValid());
    }
    // A second input, without retention, for the lines of a global invoice in mode 6: one line per
    // note, with the note's id as its code and its net amount, instead of a text listing the
    // notes.
    InvoiceInput in = issuerInput();
    in.notes = {note(7, {line(7, 5, "Pan", 10, 2)}), note(9, {line(9, 5, "Pan", 5, 1)})};
    in.options.global = true;
    const PreInvoice pre = buildPreInvoice(in, 6);
    EXPECT_EQ(field(pre.totals[0], "RFCCliente").toString(), "XAXX010101000");
    EXPECT_EQ(field(pre.cfdi, "UsoCFDI").toString(), "P01 -\tPor definir");
    ASSERT_EQ(pre.lines.size(), 2u);
    EXPECT_EQ(field(pre.lines[1], "Descripcion").toString(), "Venta");
    EXPECT_EQ(field(pre.lines[1], "Codigo").toLongLong(), 9);
    EXPECT_DOUBLE_EQ(field(pre.lines[1], "Importe").toDouble(), 5);
}

TEST(PreInvoice, GlobalOfModeThreeIsOneLineWithTheWholeList) {
    InvoiceInput in = issuerInput();
    in.notes = {note(12, {line(12, 5, "Pan", 10, 2)}), note(15, {line(15, 6, "Leche", 5.5, 1)})};
    in.options.global = true;
    const PreInvoice pre = buildPreInvoice(in, 3);
    ASSERT_EQ(pre.lines.size(), 1u);
    // The amounts in the text include tax (20 x 1.16 = 23.20 and 5.5 x 1.16 = 6.38), while the
    // unit price below is the net 25.5. Unlike mode 5, the list ends without a comma.
    EXPECT_EQ(field(pre.lines[0], "Descripcion").toString(),
              "Factura contiene las notas: 12 por un total de $23.20, 15 por un total de $6.38");
    EXPECT_DOUBLE_EQ(field(pre.lines[0], "PUnitario").toDouble(), 25.5);
    ASSERT_EQ(pre.totals.size(), 1u);
    // Mode 3 leaves these two columns out altogether, so the check is for absence and not for
    // zero.
    EXPECT_FALSE(field(pre.totals[0], "ISH").isValid());
    EXPECT_FALSE(field(pre.cfdi, "UsoCFDI").isValid());
    EXPECT_EQ(field(pre.cfdi, "CondicionesDePago").toString(), "Contado");
}

// The retained IVA is a share of ConfIVA: without a rate nothing is retained
// (and the total stays a number).
TEST(PreInvoice, RetainedIvaWithoutAnIvaRateIsZero) {
    InvoiceInput in = issuerInput();
    in.notes = {note(1, {line(1, 5, "Pan", 10, 2)})};
    // Only the configured rate is cleared. The note keeps its own tax, hence the total of 20 +
    // 3.20 below. Dividing by this zero would otherwise make the retained amount, and with it the
    // total, infinite.
    in.confIva = 0;
    in.options.retainIva = true;
    in.options.retainIvaRate = 10.6667;
    const PreInvoice pre = buildPreInvoice(in, 6);
    EXPECT_DOUBLE_EQ(field(pre.totals[0], "IVARetenido").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field(pre.totals[0], "Total").toDouble(), 23.2);
}

TEST(PreInvoice, NotesWithoutLinesAreRefused) {
    InvoiceInput in = issuerInput();
    // The note itself is present; what it lacks is lines, so this is not the case of an empty note
    // list.
    in.notes = {note(1, {})};
    // Caught by hand because EXPECT_THROW checks the type but not the text. FAIL() is reached only
    // if nothing was thrown.
    try {
        buildPreInvoice(in, 6);
        FAIL();
    } catch (const InvoiceRefusal& refusal) {
        EXPECT_STREQ(refusal.what(), texts::kNoLines);
    }
}

}  // namespace
}  // namespace morva::invoicing::test
