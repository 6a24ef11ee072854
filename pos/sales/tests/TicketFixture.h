#pragma once

#include <QStringList>
#include <vector>

#include "TestPaths.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/tickets/TicketContext.h"
#include "reporting/Primitives.h"
#include "schema/Clock.h"
#include "tests/support/TestDatabase.h"

namespace morva::sales::test {

using devices::test::RecordingSink;

// The text of a PDF as pdftotext reads it, wrapped words joined by one blank.
QString pdfText(const QString& path);
// Every text of every page a document holds, joined by one blank.
QString documentText(const report::Document& document);

// A company with its data, two products, a seller, a customer, and cash
// sale note 1001: 7501 "Refresco 600ml" x2 at $116.00 and 7502 "Galletas
// Marías" x3 at $12.528 (IEPS 8, IVA 16), total 269.58, cash 300, change 30.42.
class TicketTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override;

    TicketContext context();
    // A second sale note with one line of `total`, on credit or in cash.
    void insertNote(int nota, double total, bool credito, int cliente, int vendedor = 0);
    QString path(const QString& name);
    // Width of the first page printed, in millimetres (80 for tickets, 215.9 for letter).
    static double pageWidth(const RecordingSink::Output& output);

    core::Settings conf;
    core::RecordedMessages messages;
    core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};
    RecordingSink sink;
    QString shippedFolder = QStringLiteral(MORVA_SOURCE_DIR "/templates");
};

}  // namespace morva::sales::test
