/*
 * Checks a text ticket byte by byte: its encoding, its line ends, its fixed columns and the errors
 * for a target that cannot take it. The same write call accepts a file path, a device or the name
 * of a print queue, and failures come back as ReportError. The queue case runs in a process of its
 * own because it changes which library is loaded.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/LazyLibrary.h"
#include "reporting/CupsLibrary.h"
#include "reporting/ReportError.h"
#include "reporting/TextTicket.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"

namespace morva::report {
namespace {

TEST(TextTicketTest, FileGetsWindows1252LinesEndedByCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ticket.txt"));
    {
        // The block closes the old file before the ticket is written. Any of its text left behind
        // would break the exact comparison below.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("contenido anterior que debe desaparecer\r\n");
    }
    TextTicket::write({QStringLiteral("Abarrotes La Peña"),
                       TextTicket::padRight(QStringLiteral("Cant. Producto"), 32) +
                           TextTicket::alignRight(QStringLiteral("$1,234.50"), 10),
                       QStringLiteral("Gracias €")},
                      path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
    // and the "a" is one. The 19 blanks are 18 that pad the 14 characters to 32, plus 1 before the
    // 9-character amount in its column of 10. \x80 is the euro sign in Windows-1252.
    const QByteArray expected = QByteArray(
                                    "Abarrotes La Pe\xF1"
                                    "a\r\n") +
                                "Cant. Producto" + QByteArray(19, ' ') + "$1,234.50\r\nGracias \x80\r\n";
    EXPECT_EQ(file.readAll(), expected);
    // A text column of 32 and an amount column of 10 fill the line exactly: 42 characters.
    EXPECT_EQ(QString(TextTicket::padRight(QStringLiteral("Cant. Producto"), 32) +
                      TextTicket::alignRight(QStringLiteral("$1,234.50"), 10))
                  .size(),
              TextTicket::kColumns);
}

TEST(TextTicketTest, LongTextIsNeitherCutByPaddingNorLostOnTheLeftOfAColumn) {
    EXPECT_EQ(TextTicket::padRight(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    EXPECT_EQ(TextTicket::alignRight(QStringLiteral("$12.50"), 10), QStringLiteral("    $12.50"));
    // An amount of 13 characters in a column of 10 makes the line wider, since cutting it would
    // print a wrong figure.
    EXPECT_EQ(TextTicket::alignRight(QStringLiteral("$1,000,000.00"), 10), QStringLiteral("$1,000,000.00"));
    // The arrow has no place in Windows-1252 and becomes a question mark, so it still takes one
    // column.
    EXPECT_EQ(TextTicket::encode({QStringLiteral("→ ok")}), QByteArray("? ok\r\n"));
}

TEST(TextTicketTest, UnwritableDeviceAndBadQueueNamesFail) {
    EXPECT_THROW(TextTicket::write({QStringLiteral("x")}, QStringLiteral("/no/existe/lp0")), ReportError);
    EXPECT_THROW(TextTicket::write({QStringLiteral("x")}, QStringLiteral("cola;rm -rf")), ReportError);
}

TEST(TextTicketTest, WithoutLibcupsAQueueTicketSaysWhichLibraryAndWhy) {
    // cupsLibrary() hands out a shared object, so the name set here would stay in force for later
    // tests in the same process.
    morva::test::inFreshProcess([] {
        cupsLibrary().openAs(morva::test::kHiddenLibrary);
        try {
            TextTicket::write({QStringLiteral("x")}, QStringLiteral("Caja1"));
            // Reached only if write returns, which would mean the ticket went out without the
            // library.
            ADD_FAILURE() << "el ticket salió sin libcups";
        } catch (const ReportError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No se pudo imprimir el ticket en \"Caja1\": ") +
                                           QString::fromStdString(morva::test::kHiddenLibraryReason));
        }
    });
}

}  // namespace
}  // namespace morva::report
