/*
 * Wraps a serial port in the steps of one scale reading: open, set up, purge, write the request,
 * read the reply, close. The setup, write and read functions take a port that is already open, and
 * the caller owns it through a ScaleHandle. Both read functions share readReply and differ only in
 * how they turn its bytes into text.
 */
#include "pos/devices/ScalePort.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <optional>

#include "pos/devices/ScaleModels.h"

namespace morva::devices {

namespace {

constexpr qint64 kPortBufferSize = 256;

// Blanks around the letter and its case are ignored; other text gives no parity, which makes
// SetupScalePort refuse the settings.
std::optional<QSerialPort::Parity> parityOf(const QString& letter) {
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("N")) return QSerialPort::NoParity;
    if (l == QLatin1String("E")) return QSerialPort::EvenParity;
    if (l == QLatin1String("O")) return QSerialPort::OddParity;
    if (l == QLatin1String("M")) return QSerialPort::MarkParity;
    if (l == QLatin1String("S")) return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QByteArray> readReply(QSerialPort& port, std::chrono::milliseconds timeout) {
    // One deadline covers the whole read, so bytes that trickle in do not extend it. No end mark
    // is looked for: a reply shorter than kScaleMaxReply takes the full time-out.
    QDeadlineTimer deadline(timeout);
    QByteArray reply;
    while (reply.size() < kScaleMaxReply) {
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(int(deadline.remainingTime()))) {
            const auto error = port.error();
            // A time-out is the normal end of a reply and keeps what has arrived; another port
            // error discards it.
            if (error != QSerialPort::TimeoutError && error != QSerialPort::NoError) return std::nullopt;
            port.clearError();
            break;
        }
        // Asks only for the room left: with 70 bytes held, at most 10 more are taken.
        reply += port.read(kScaleMaxReply - reply.size());
        // Bytes already waiting skip the timed wait above, so a scale that keeps sending must be
        // stopped here too.
        if (deadline.hasExpired()) break;
    }
    return reply;
}

}  // namespace

QString scaleDevicePath(const QString& portName) {
    QString name = portName.trimmed();
#ifdef Q_OS_WIN
    return name;
#else
    // The prefix is optional and the number cannot start with 0, so "COM0" is no match and passes
    // through unchanged.
    static const QRegularExpression com(QStringLiteral(R"(^(?:\\\\\.\\)?COM([1-9][0-9]*)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = com.match(name);
    if (!match.hasMatch()) return name;
    return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
#endif
}

ScaleHandle OpenScalePort(const QString& portName) {
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(scaleDevicePath(portName));
    if (!port->open(QIODevice::ReadWrite)) return nullptr;
    return port;
}

bool SetupScalePort(QSerialPort& port, int speed, int dataBits, int stopBits, const QString& parity) {
    const auto parityMode = parityOf(parity);
    // The range check comes before the cast below, as QSerialPort::DataBits has values only for 5
    // to 8.
    if (!parityMode || dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2)) return false;
    port.setReadBufferSize(kPortBufferSize);
    // Stops at the first setting refused, leaving the earlier ones applied.
    return port.setBaudRate(speed) && port.setDataBits(QSerialPort::DataBits(dataBits)) &&
           port.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && port.setParity(*parityMode);
}

void PurgeScalePort(QSerialPort* port) {
    if (port && port->isOpen()) port->clear(QSerialPort::AllDirections);
}

bool WriteScaleCommand(QSerialPort& port, const QByteArray& command) {
    // An empty command counts as sent, since there are no bytes to wait for.
    if (command.isEmpty()) return true;
    return port.write(command) == command.size() && port.waitForBytesWritten(kScaleWriteTimeoutMs);
}

bool ReadScaleText(QSerialPort& port, std::chrono::milliseconds timeout, QString& reply) {
    const auto bytes = readReply(port, timeout);
    // On failure the caller's reply is left untouched.
    if (!bytes) return false;
    reply = trimScaleText(QString::fromLatin1(*bytes));
    return true;
}

bool ReadScaleHex(QSerialPort& port, std::chrono::milliseconds timeout, QString& reply) {
    const auto bytes = readReply(port, timeout);
    if (!bytes) return false;
    // toHex gives lower-case digits, hence the conversion.
    reply = QString::fromLatin1(bytes->toHex().toUpper());
    return true;
}

// Also accepts an empty handle, and leaves it empty in each case.
void CloseScalePort(ScaleHandle& handle) {
    if (handle) handle->close();
    handle.reset();
}

}  // namespace morva::devices
