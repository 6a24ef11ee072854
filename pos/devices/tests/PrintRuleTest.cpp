/*
 * Runs one print job per table row through either the document rule or the cancellation rule and
 * counts what comes out. The job prints into a recording sink, so the test can compare the numbers
 * of printed and previewed outputs, of questions between copies and of after-copy calls with the
 * row. The two rules differ where the mode does not ask for printing: a document is previewed only
 * in mode 2, while a cancellation of kind 1 or 2 is previewed in the other modes tried.
 */
#include <gtest/gtest.h>

#include "pos/devices/PrintRule.h"
#include "pos/devices/testing/RecordingSink.h"
#include "reporting/ShippedTemplates.h"

namespace morva::devices {
namespace {

struct RuleCase {
    const char* name;
    bool cancellation;
    int kind;
    int mode;
    int copies;
    int printed;
    int previewed;
    // One less than the printed copies when printing happens: 3 copies give 2 questions, because
    // none follows the last copy.
    int asked;  // "Imprimir la siguiente copia"
};

class PrintRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PrintRuleTest, PrintsPreviewsOrSkipsByKindModeAndCopies) {
    const RuleCase& c = GetParam();
    test::RecordingSink sink;
    int asked = 0;
    int afterCopies = 0;
    const Printer printer{sink, report::TemplateLocator(QString(), report::shippedTemplatesFolder()),
                          [&](const QString& text) {
                              // Checked inside the callback, so a wrong text fails at the question
                              // that carried it.
                              EXPECT_EQ(text, kSiguienteCopia);
                              ++asked;
                          }};
    PrintJob job;
    job.settings = {c.kind, QStringLiteral("Caja"), c.copies, c.mode};
    job.templates = {QStringLiteral("Dummy"), QStringLiteral("Dummy")};
    job.afterCopy = [&] { ++afterCopies; };

    if (c.cancellation) applyCancellationPrintRule(printer, job);
    else applyPrintRule(printer, job);

    EXPECT_EQ(int(sink.printed.size()), c.printed);
    EXPECT_EQ(int(sink.previewed.size()), c.previewed);
    EXPECT_EQ(asked, c.asked);
    // The after-copy hook runs once for a preview too, and not at all when the rule skips the job.
    EXPECT_EQ(afterCopies, c.printed + c.previewed);
    for (const auto& output : sink.printed) EXPECT_EQ(output.printer, QStringLiteral("Caja"));
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, PrintRuleTest,
                         ::testing::Values(RuleCase{"DocumentModeNonePrintsNothing", false, 1, 0, 2, 0, 0, 0},
                                           RuleCase{"DocumentPrintsEachCopy", false, 2, 1, 3, 3, 0, 2},
                                           RuleCase{"DocumentPreviewsOnce", false, 1, 2, 3, 0, 1, 0},
                                           RuleCase{"DocumentUnknownModePrintsNothing", false, 1, 5, 1, 0, 0, 0},
                                           RuleCase{"CancellationPrintsEachCopy", true, 1, 1, 2, 2, 0, 1},
                                           RuleCase{"CancellationModeNonePreviews", true, 2, 0, 2, 0, 1, 0},
                                           RuleCase{"CancellationUnknownModePreviews", true, 1, 7, 1, 0, 1, 0},
                                           RuleCase{"CancellationPlainTextPrinterPrintsNothing", true, 3, 1, 2, 0, 0,
                                                    0},
                                           RuleCase{"CancellationPlainTextPrinterNoPreview", true, 0, 2, 1, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<RuleCase>& rule) { return std::string(rule.param.name); });

}  // namespace
}  // namespace morva::devices
