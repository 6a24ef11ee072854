/*
 * Checks the INE complement from two sides: the XML that the builder writes from the options, and
 * the dialog in which a user picks them. The builder cases go through check and build, then
 * compare the result with the schema, the stylesheet and the seal. The dialog test is one long
 * sequence in which each choice starts from the state that the previous one left, so its steps
 * cannot be reordered.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "common/Seal.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/invoicing/Cfdi33Builder.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/ine/ComplementoINE.h"
#include "pos/invoicing/tests/InputFixture.h"
#include "pos/invoicing/tests/SatJudge.h"

namespace morva::invoicing::test {
namespace {

// One invoice to build and what must come out of it.
struct IneCase {
    const char* name;
    IneComplement ine;
    // Adds a local tax to the line, which needs a complement of its own.
    bool lodgingTax;
    std::string segment;               // of the original string; empty: no complement
    std::vector<std::string> present;  // texts the document holds
};

// The ine values are, in order, process, committee, national account, entity, scope and the
// entity's account. Empty ones must leave no trace in the original string: process and entity
// alone give "|1.1|Precampaña|QUE|".
const std::vector<IneCase> kIneCases = {
    {"NationalCommittee",
     {"Ordinario", "Ejecutivo Nacional", "123", "", "", ""},
     false,
     "|1.1|Ordinario|Ejecutivo Nacional|123|",
     {"<ine:INE xmlns:ine=\"http://www.sat.gob.mx/ine\" Version=\"1.1\" TipoProceso=\"Ordinario\" "
      "TipoComite=\"Ejecutivo Nacional\" IdContabilidad=\"123\"/>",
      "http://www.sat.gob.mx/ine http://www.sat.gob.mx/sitio_internet/cfd/ine/ine11.xsd"}},
    {"StateEntityWithAccount",
     {"Campaña", "Directivo Estatal", "", "JAL", "Local", "456"},
     false,
     "|1.1|Campaña|Directivo Estatal|JAL|Local|456|",
     {"<ine:Entidad ClaveEntidad=\"JAL\" Ambito=\"Local\"><ine:Contabilidad IdContabilidad=\"456\"/></ine:Entidad>"}},
    {"SharesTheComplementWithLocalTaxes",
     {"Precampaña", "", "", "QUE", "", ""},
     true,
     "|1.1|Precampaña|QUE|",
     {"</implocal:ImpuestosLocales><ine:INE"}},
    {"NoProcessNoComplement", {"", "Ejecutivo Nacional", "123", "", "", ""}, false, "", {}},
};

class IneCases : public ::testing::TestWithParam<IneCase> {};

TEST_P(IneCases, WrittenAsTheSatsSchemaAndStylesheetSay) {
    const IneCase& c = GetParam();
    InvoiceInput in = issuerInput();
    NoteLine l = line(1, 5, "Propaganda", 100, 1);
    if (c.lodgingTax) {
        l.ish = 3;
        l.totalIsh = 3;
    }
    in.notes = {note(1, {l})};
    in.options.ine = c.ine;
    const Cfdi33Builder builder(in);
    // The account ids are validated here; build follows on input that has passed.
    builder.check();
    const Cfdi33Document doc = builder.build("A", 7, "2026-12-16T10:00:00", satSeal());

    // The next three checks are independent: the XML fits the schema, the builder's own original
    // string equals the one the stylesheet derives from that XML, and the seal verifies over that
    // string with the certificate.
    EXPECT_EQ(schemaErrors(doc.xml), "") << doc.xml;
    EXPECT_EQ(doc.originalString, stylesheetString(cfdi33Stylesheet(), doc.xml));
    EXPECT_TRUE(
        crypto::sealMatches(satSeal().certificate, crypto::DigestAlgorithm::Sha256, doc.originalString, doc.sello));
    if (c.segment.empty()) {
        // Looks for the bare letters anywhere in the XML, so issuer, customer and product texts
        // used here must not contain a lower-case "ine".
        EXPECT_EQ(doc.xml.find("ine"), std::string::npos) << doc.xml;
    } else {
        // An original string closes with two bars. The segment brings one and the other is added,
        // so "|123|" must appear as "|123||" at the very end, after any local taxes.
        EXPECT_TRUE(doc.originalString.ends_with(c.segment + "|")) << doc.originalString;
    }
    for (const std::string& text : c.present)
        EXPECT_NE(doc.xml.find(text), std::string::npos) << text << "\n" << doc.xml;
    // Counts opening tags, because two complements in one document would still pass a plain search
    // for the text.
    const auto complements = [&] {
        int n = 0;
        for (std::size_t at = doc.xml.find("<cfdi:Complemento>"); at != std::string::npos;
             at = doc.xml.find("<cfdi:Complemento>", at + 1))
            ++n;
        return n;
    };
    // The condition covers both reasons for a complement: either one alone or both together give
    // 1, neither gives 0.
    EXPECT_EQ(complements(), c.lodgingTax || !c.segment.empty() ? 1 : 0);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IneCases, ::testing::ValuesIn(kIneCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Each bad id is tried as the national account and as the entity's account, since the two are
// separate fields. "1234567" is one digit too long; "12a" and "-5" hold something other than
// digits.
TEST(IneComplement, AccountIdsOfOneToSixDigitsOnly) {
    for (const char* id : {"1234567", "12a", "-5"}) {
        InvoiceInput in = issuerInput();
        in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
        in.options.ine = {"Ordinario", "Ejecutivo Nacional", id, "", "", ""};
        EXPECT_THROW(Cfdi33Builder(in).check(), InvoiceRefusal) << id;
        in.options.ine = {"Campaña", "Ejecutivo Estatal", "", "JAL", "Local", id};
        EXPECT_THROW(Cfdi33Builder(in).check(), InvoiceRefusal) << id;
    }
}

class ComplementoIneTest : public core::test::MainWindowFixture {};

TEST_P(ComplementoIneTest, VisibilityRulesClearWhatTheyHide) {
    TFrmComplementoINE& d = ctx->dialogs().get<TFrmComplementoINE>();
    // A child widget reports itself visible only while its window is shown, so the visibility
    // checks below depend on this.
    d.show();
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand to run the dialog's rules.
    const auto pick = [](QComboBox* list, const QString& text) {
        list->setCurrentIndex(list->findText(text));
        emit list->activated(list->currentIndex());
    };
    EXPECT_FALSE(d.TxtContaNacional->isVisible());
    EXPECT_FALSE(d.CmbEntidad->isVisible());
    EXPECT_FALSE(d.complement().inUse());

    pick(d.CmbPRoceso, QStringLiteral("Ordinario"));
    pick(d.CmbComite, QStringLiteral("Ejecutivo Estatal"));
    EXPECT_FALSE(d.TxtContaNacional->isVisible());
    EXPECT_TRUE(d.TxtContaEstatal->isVisible());
    EXPECT_TRUE(d.CmbEntidad->isVisible());
    // Pins the place of QUE in the list, counted from 0.
    EXPECT_EQ(d.CmbEntidad->findText(QStringLiteral("QUE")), 21);
    d.CmbEntidad->setCurrentIndex(d.CmbEntidad->findText(QStringLiteral("JAL")));
    d.TxtContaEstatal->setText(QStringLiteral("456"));

    pick(d.CmbComite, QStringLiteral("Ejecutivo Nacional"));  // the entity list goes and loses its choice
    EXPECT_FALSE(d.CmbEntidad->isVisible());
    EXPECT_EQ(d.CmbEntidad->currentIndex(), -1);
    EXPECT_FALSE(d.TxtContaEstatal->isVisible());
    EXPECT_TRUE(d.TxtContaEstatal->text().isEmpty());
    EXPECT_TRUE(d.TxtContaNacional->isVisible());
    d.TxtContaNacional->setText(QStringLiteral("123"));

    // The account 123 typed above must be cleared as its field disappears; otherwise the
    // complement read below would carry a value the user can no longer see.
    pick(d.CmbPRoceso, QStringLiteral("Campaña"));
    EXPECT_FALSE(d.TxtContaNacional->isVisible());
    EXPECT_TRUE(d.CmbAmbito->isVisible());
    EXPECT_TRUE(d.TxtContaEstatal->isVisible());
    const IneComplement ine = d.complement();
    EXPECT_EQ(ine.tipoProceso, "Campaña");
    EXPECT_EQ(ine.tipoComite, "Ejecutivo Nacional");
    EXPECT_EQ(ine.idContabilidadNacional, "");

    // The button empties the whole choice, so the complement counts as unused again.
    d.Button1->click();
    EXPECT_FALSE(d.complement().inUse());
    EXPECT_EQ(d.CmbComite->currentIndex(), -1);
    d.hide();
}

MORVA_ON_BOTH_ENGINES(ComplementoIneTest);

}  // namespace
}  // namespace morva::invoicing::test
