/*
 * Turns ticket lines into Windows-1252 bytes and delivers them without any drawing, to a path or
 * to a CUPS queue. write() encodes once and then chooses the route by whether the target holds a
 * slash. Both routes receive the same bytes and raise ReportError for their failures. The padding
 * helpers stand apart from this: a caller lines up its columns with them before encoding.
 */
#include "reporting/TextTicket.h"

#include <cups/cups.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/Cp1252.h"
#include "common/PrivateFiles.h"
#include "reporting/ReportError.h"

namespace morva::report {
namespace {

// A device (a printer port) takes the bytes as they come; a file is written
// private and put in place of its old copy whole.
void writeFile(const QByteArray& bytes, const QString& path) {
    // A path that exists but is no regular file, such as a device node, is written in place,
    // because replacing it would leave a file where the node was. A directory comes here too and
    // fails at open().
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        // flush() empties QFile's buffer while the result can still be checked; an error seen only
        // on closing would be lost.
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() || !device.flush())
            throw ReportError(
                QStringLiteral("No se pudo escribir el ticket en \"%1\": %2").arg(path, device.errorString()));
        return;
    }
    try {
        privatefiles::writeFile(path.toStdString(), {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    } catch (const std::filesystem::filesystem_error& error) {
        throw ReportError(QStringLiteral("No se pudo escribir el ticket en \"%1\": %2")
                              .arg(path, QString::fromStdString(error.code().message())));
    }
}

void sendToQueue(const QByteArray& bytes, const QString& queue) {
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // The pattern needs at least one character, so an empty target is refused here as well.
    if (!validName.match(queue).hasMatch())
        throw ReportError(QStringLiteral("Nombre de impresora no válido: \"%1\".").arg(queue));
    const QByteArray name = queue.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "Ticket", 0, nullptr);
    // Each step runs only if the one before it succeeded, and `sent` carries the outcome to the
    // end. The raw format asks CUPS to pass the bytes on unfiltered.
    bool sent = job > 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "Ticket", CUPS_FORMAT_RAW, 1) ==
                               HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) ==
                       HTTP_STATUS_CONTINUE;
    sent = sent && cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (!sent) {
        if (job > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw ReportError(QStringLiteral("No se pudo imprimir el ticket en \"%1\": %2")
                              .arg(queue, QString::fromUtf8(cupsLastErrorString())));
    }
}

}  // namespace

QByteArray TextTicket::encode(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += QByteArray::fromStdString(cp1252::fromUtf8(line.toStdString()));
        // The last line gets its CR LF too; an empty list gives no bytes at all.
        bytes += "\r\n";
    }
    return bytes;
}

QString TextTicket::padRight(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// For example, "12.50" in 8 columns gets three blanks in front.
QString TextTicket::alignRight(const QString& text, int width) {
    // A wider text is never cut: the line grows instead.
    return text.size() >= width ? text : text.rightJustified(width);
}

void TextTicket::write(const QStringList& lines, const QString& target) {
    const QByteArray bytes = encode(lines);
    if (target.contains(QLatin1Char('/'))) writeFile(bytes, target);
    else sendToQueue(bytes, target);
}

}  // namespace morva::report
