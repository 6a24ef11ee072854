#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <functional>

#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/PrinterOutput.h"
#include "reporting/TextTicket.h"
#include "reporting/tests/ReportTestSupport.h"
#include "tests/support/PrivateWrites.h"

namespace morva::report {
namespace {

const QByteArray kOld = "copia anterior que alguien lee";

// Every file the engine writes (a ticket to a file, a PDF, a print to a PDF
// file) is private from its first byte and takes the place of the old copy
// whole: a reader of the old copy reads it to its end.
TEST(PrivateOutputTest, AFileIsPrivateFromItsFirstByteAndReplacesTheOldCopyWhole) {
    const Document document = layoutReport(test::testTemplate(QStringLiteral("VentasPorFamilia.xml")),
                                           test::salesData());
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"ticket.txt", [](const QString& path) { TextTicket::write({QStringLiteral("Gracias")}, path); }},
        {"reporte.pdf", [&](const QString& path) { writePdf(document, path); }},
        {"impreso.pdf",
         [&](const QString& path) {
             PrintOptions options;
             options.outputFile = path;
             printDocument(document, options);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(c.name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        old.close();
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ASSERT_GE(reader, 0);
        morva::test::PrivateWriteWatch watch(folder.path());
        c.write(path);
        EXPECT_EQ(watch.files(), QStringList{c.name});
        EXPECT_EQ(watch.notPrivate(), QStringList{});
        EXPECT_EQ(watch.modeChanges(), QStringList{}) << "made private only after its creation";
        std::array<char, 64> read{};
        EXPECT_EQ(QByteArray(read.data(), ::read(reader, read.data(), read.size())), kOld);
        ::close(reader);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_NE(old.readAll(), kOld);
    }
}

// A printer port is written as it is, never replaced by a file.
TEST(PrivateOutputTest, ATicketToADeviceGoesIntoTheDevice) {
    TextTicket::write({QStringLiteral("Gracias")}, QStringLiteral("/dev/null"));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
}  // namespace morva::report
