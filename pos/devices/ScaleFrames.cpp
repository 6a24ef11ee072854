/*
 * Turns the hexadecimal text of a byte-frame reply into a weight. splitScaleFrames cuts the text
 * at separator bytes, and ParseScaleFrames passes each piece to decodeFrame, which checks the
 * length and digits before it builds a TScaleRead. Pieces that fail are skipped, so noise around a
 * good frame does no harm.
 */
#include "pos/devices/ScaleFrames.h"

#include <optional>

#include "pos/devices/ScaleModels.h"

namespace morva::devices {

namespace {

constexpr int kFrameDigits = 10;

bool allDecimal(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

std::optional<int> hexByte(const QString& pair) {
    // Both characters are checked first because toInt with base 16 would also take text such as
    // "+5".
    if (pair.size() != 2 || !isHexDigit(pair.at(0)) || !isHexDigit(pair.at(1))) return std::nullopt;
    return pair.toInt(nullptr, 16);
}

std::optional<TScaleRead> decodeFrame(const QString& line) {
    const QString frame = trimScaleText(line);
    if (frame.size() != kFrameDigits) return std::nullopt;

    const auto status = hexByte(frame.mid(0, 2));
    const auto unit = hexByte(frame.mid(8, 2));
    // The pairs are put in reverse order to read from the most significant digit: "4334120001"
    // gives "00" + "12" + "34" = "001234".
    const QString digits = frame.mid(6, 2) + frame.mid(4, 2) + frame.mid(2, 2);
    if (!status || !unit || !allDecimal(digits)) return std::nullopt;

    TScaleRead read;
    read.UnitWt = *unit == 1 ? QStringLiteral("lb") : QStringLiteral("kg");
    read.NumOfDec = *status & 0x07;
    read.OpMode = (*status >> 3) & 0x03;
    read.Negative = (*status >> 5) & 0x01;
    read.Stable = (*status >> 6) & 0x01;
    read.OvrLoad = (*status >> 7) & 0x01;

    // Status 43 has NumOfDec 3, so "001234" splits into 4 integer digits and 2 decimals: "12.34".
    // NumOfDec 0 and 1 both keep all six digits and end in a bare point; 7 leaves no integer digit
    // and is refused.
    const int integerDigits = 7 - read.NumOfDec;
    if (integerDigits < 1) return std::nullopt;
    const QString decimals = read.NumOfDec > 1 ? digits.right(read.NumOfDec - 1) : QString();
    read.Weight = (read.Negative ? QStringLiteral("-") : QString()) +
                  QString::number(digits.left(integerDigits).toLongLong()) + QLatin1Char('.') + decimals;
    return read;
}

}  // namespace

QStringList splitScaleFrames(const QString& hexReply) {
    // Starts with one empty frame so that last() is valid; a separator at either end leaves an
    // empty frame, which fails the length check later.
    QStringList frames{QString()};
    for (qsizetype i = 0; i + 1 < hexReply.size(); i += 2) {
        const QString pair = hexReply.mid(i, 2);
        if (pair.compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0) frames.append(QString());
        else frames.last() += pair;
    }
    return frames;
}

TScaleRead ParseScaleFrames(const QStringList& frames) {
    TScaleRead result;
    for (const QString& line : frames) {
        const auto read = decodeFrame(line);
        if (!read) continue;
        // An unstable frame is kept only until a later one decodes.
        result = *read;
        if (result.Stable == 1) break;
    }
    return result;
}

}  // namespace morva::devices
