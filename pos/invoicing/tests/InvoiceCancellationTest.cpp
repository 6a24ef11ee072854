/*
 * Cancels one invoice in its different modes against a real database and a fake provider, and
 * checks three effects: what the provider was told, which notes were freed, and which were copied
 * to the cancelled-invoices table. The fixture's cancel helper builds a fresh cancellation each
 * time, while database, provider and clock live on through the test. Consecutive calls in a test
 * therefore see what the earlier ones left.
 */
#include <gtest/gtest.h>

#include "common/CurlHandle.h"
#include "common/LazyLibrary.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/cancel/InvoiceCancellation.h"
#include "pos/invoicing/tests/FakeRemote.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "schema/Database.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"

namespace morva::invoicing::test {
namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

// Notes 1 to 3 share invoice 77. Note 4 belongs to invoice 78 and serves as a control that must
// stay untouched.
class InvoiceCancellationTest : public InvoicingTest {
protected:
    void SetUpWithDatabase() override {
        InvoicingTest::SetUpWithDatabase();
        // A fatal failure in the base setup only leaves that function, so without this line the
        // inserts would go on with no usable database.
        if (HasFatalFailure()) return;
        for (qint64 id : {1, 2, 3}) addNote(id, {{10, 1}});
        addNote(4, {{10, 1}});
        db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '77' WHERE Id IN (1, 2, 3)"));
        db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '78' WHERE Id = 4"));
        db().insert(QStringLiteral("Tbl_App_CFDIs"), {{"Folio", "77"}, {"UUID", "UUID-77"}});
    }
    // Replaces the prepared answers with a single one, for the confirmation question. The 9 is the
    // user expected later in UsuarioCancelacion. The message list is not cleared here, so a test
    // that calls twice clears it itself.
    bool cancel(int mode, bool answer = true) {
        messages.answers = {answer};
        InvoiceCancellation cancellation(
            db(), messages, [this] { return now; }, 9);
        cancellation.setRemote({remote::ConexionRemotaSoap(remote.settings()), {"EKU9003173C9", "cuenta", "clave"}});
        cancellation.setPortal(QStringLiteral("https://portal.sat.test/"));
        return cancellation.cancel(QStringLiteral("77"), mode);
    }
    // A note is free when its Factura is '0'; the count spans all notes, so freeing note 4 by
    // mistake would show as 4.
    qint64 freed() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldos WHERE Factura = '0'")).toLongLong();
    }

    FakeRemote remote;
};

TEST_P(InvoiceCancellationTest, ModeThreeCancelsAtTheProviderThenCopiesAndFrees) {
    // Set before cancelling: the clock passed to the cancellation reads this field, and the copied
    // rows must carry this exact time.
    now = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0));
    ASSERT_TRUE(cancel(3));
    EXPECT_EQ(remote.cancelled, std::vector<std::string>{"UUID-77"});
    EXPECT_EQ(messages.texts, (QStringList{text(texts::kCancelQuestion) + "77?", text(texts::kCancelledAtProvider)}));
    EXPECT_EQ(freed(), 3);
    EXPECT_EQ(factura(4), "78");
    QSqlQuery copies = db().exec(
        QStringLiteral("SELECT Id, fechacancelacion, UsuarioCancelacion, Total FROM "
                       "tbl_app_saldosfacturascanceladas ORDER BY Id"));
    int rows = 0;
    while (copies.next()) {
        ++rows;
        // The rows come ordered by Id and the notes are 1, 2 and 3, so the running count is also
        // the expected Id.
        EXPECT_EQ(copies.value(0).toLongLong(), rows);
        EXPECT_EQ(copies.value(1).toDateTime(), now);
        EXPECT_EQ(copies.value(2).toInt(), 9);
        // One unit at 10 plus 1.60 of IVA.
        EXPECT_DOUBLE_EQ(copies.value(3).toDouble(), 11.6);
    }
    EXPECT_EQ(rows, 3);
}

// Covers a provider that says no and one whose answer is not SOAP. Both must stop before the
// database is touched.
TEST_P(InvoiceCancellationTest, ModeThreeRefusalOrNoConnectionChangesNothing) {
    remote.refusal = "UUID no encontrado";
    EXPECT_FALSE(cancel(3));
    // The message joins the provider's general error and its detail with a comma.
    EXPECT_EQ(messages.texts.last(), text(texts::kCancelRefused) + "UUID no encontrado, detalle");
    remote.refusal.clear();
    // From here on the path gives a page without a SOAP envelope, which has to be reported as a
    // connection problem, not as a refusal.
    remote.service.on("/ConexionRemota.asmx", [](const morva::test::SeenRequest&) { return std::string("<html/>"); });
    messages.texts.clear();
    EXPECT_FALSE(cancel(3));
    EXPECT_EQ(messages.texts.last(), text(texts::kFelConnection));
    EXPECT_EQ(freed(), 0);
    EXPECT_EQ(count(QStringLiteral("tbl_app_saldosfacturascanceladas")), 0);
}

// Runs apart from the other tests because the library handle is shared by the whole process:
// pointing it at a hidden library would affect them too.
TEST_P(InvoiceCancellationTest, WithoutLibcurlTheProviderIsNotReachedAndTheDetailSaysWhy) {
    morva::test::inFreshProcess([&] {
        curl::library().openAs(morva::test::kHiddenLibrary);
        EXPECT_FALSE(cancel(3));
        EXPECT_EQ(messages.texts.last(), text(texts::kFelConnection));
        EXPECT_EQ(messages.details, QStringList{QString::fromStdString(morva::test::kHiddenLibraryReason)});
        EXPECT_EQ(freed(), 0);
    });
}

TEST_P(InvoiceCancellationTest, ByModeAndAnswer) {
    EXPECT_FALSE(cancel(6, false));  // "No" ends here
    EXPECT_EQ(freed(), 0);

    messages.texts.clear();
    // Mode 1 frees the notes without keeping copies, unlike modes 3 and 6.
    ASSERT_TRUE(cancel(1));
    EXPECT_EQ(messages.texts.last(), text(texts::kCancelled));
    EXPECT_EQ(freed(), 3);
    EXPECT_EQ(count(QStringLiteral("tbl_app_saldosfacturascanceladas")), 0);

    // The previous call set these notes to '0', so they get their invoice back for the next mode.
    db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '77' WHERE Id IN (1, 2, 3)"));
    messages.texts.clear();
    ASSERT_TRUE(cancel(6));
    // Skips the confirmation question, which is the first message.
    EXPECT_EQ(messages.texts.mid(1),
              (QStringList{text(texts::kCancelAtPortal) + "https://portal.sat.test/", text(texts::kCancelled)}));
    EXPECT_EQ(freed(), 3);
    EXPECT_EQ(count(QStringLiteral("tbl_app_saldosfacturascanceladas")), 3);
    // The fake is up and would have recorded a request, so the empty list shows that modes 1 and 6
    // leave the provider alone.
    EXPECT_TRUE(remote.cancelled.empty());

    // No note carries 77 any more, yet the call still succeeds.
    ASSERT_TRUE(cancel(5));  // again: nothing left to copy
    EXPECT_EQ(count(QStringLiteral("tbl_app_saldosfacturascanceladas")), 3);
}

MORVA_ON_BOTH_ENGINES(InvoiceCancellationTest);

}  // namespace
}  // namespace morva::invoicing::test
