#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morva::report {

// The plain-text ticket of a printer without graphics: 42-column lines in
// Windows-1252, each ended by CR LF.
class TextTicket {
public:
    static constexpr int kColumns = 42;

    // Lines are written as given: a line longer than the paper is not cut.
    static QByteArray encode(const QStringList& lines);

    // `text` padded with blanks to `width` columns, or as it is when longer.
    static QString padRight(const QString& text, int width);
    // `text` right aligned in `width` columns, or as it is when longer.
    static QString alignRight(const QString& text, int width);

    // Writes the ticket to `target`: a path (a device such as /dev/usb/lp0, or
    // a file, replaced) when it contains "/", else the name of a CUPS queue
    // that receives the bytes as a raw job. Failures throw ReportError.
    static void write(const QStringList& lines, const QString& target);
};

}  // namespace morva::report
