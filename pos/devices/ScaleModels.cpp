/*
 * Holds what differs between scale models: proposed line settings, the request to send and how the
 * weight is cut out of a text reply. The functions choose by ConfBasModelo, compared as exact text
 * with a position in the scaleModels list. Models "0" to "3" go through scaleWeightText, while "4"
 * is singled out by scaleRepliesInFrames and decoded elsewhere.
 */
#include "pos/devices/ScaleModels.h"

namespace morva::devices {

namespace {

// Fills only the line settings; ConfBasAct and ConfBasModelo stay empty and readTimeout keeps its
// default.
ScaleSettings preset(const char* byteSize, const char* bps, const char* dataSend) {
    ScaleSettings s;
    s.ConfBasPue = QStringLiteral("Com1");
    s.ConfBasPar = QStringLiteral("N");
    s.ConfBasByt = QString::fromLatin1(byteSize);
    s.ConfBasSto = QStringLiteral("1");
    s.ConfBasBPS = QString::fromLatin1(bps);
    s.ConfBasDS = QString::fromLatin1(dataSend);
    return s;
}

// "+" and "WTST" go, then the text before the first blank is the weight; a
// reply without a blank has none.
QString cleanWeightText(QString text) {
    text.remove(QLatin1Char('+'));
    text = trimScaleText(text);
    text.remove(QStringLiteral("WTST"), Qt::CaseInsensitive);
    // Removing "WTST" can expose blanks at the front, and one left there would make the text
    // before the first blank empty. "WTST+  12.34 kg" becomes "12.34 kg" here and "12.34" below.
    text = trimScaleText(text);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : trimScaleText(text.left(blank));
}

// The text between the first and the second CR LF; empty when either is missing.
QString secondLine(const QString& text) {
    const QString crlf = QStringLiteral("\r\n");
    const qsizetype first = text.indexOf(crlf);
    if (first < 0) return {};
    const qsizetype start = first + crlf.size();
    const qsizetype second = text.indexOf(crlf, start);
    return second < 0 ? QString() : text.mid(start, second - start);
}

}  // namespace

const std::array<ScaleModel, 5>& scaleModels() {
    // The order matters: the model numbers compared in scaleRepliesInFrames and scaleWeightText
    // are positions in this list, so moving an entry changes how its reply is read.
    static const std::array<ScaleModel, 5> models = {{
        {QStringLiteral("Metrology BPP-40"), preset("8", "9600", "P")},
        {QStringLiteral("PSC Magellan 8100"), preset("7", "9600", "W")},
        {QStringLiteral("Genérica"), preset("8", "9600", "P")},
        {QStringLiteral("Metrology Porcionadora"), preset("8", "2400", "P")},
        {QStringLiteral("Metrology BPP-150"), preset("8", "9600", "P")},
    }};
    return models;
}

bool scaleRepliesInFrames(const ScaleSettings& settings) { return settings.ConfBasModelo == QLatin1String("4"); }

QByteArray scaleRequest(const ScaleSettings& settings) {
    return scaleRepliesInFrames(settings) ? QByteArray("P") : settings.ConfBasDS.toLatin1();
}

int scaleSpeed(const QString& bps) {
    // Compares text, not numbers, so "+4800" matches nothing and falls back to 9600.
    for (int speed : {9600, 4800, 2400, 14400, 19200})
        if (bps == QString::number(speed)) return speed;
    return 9600;
}

// Cuts at both ends everything up to and including U+0020, which covers CR, LF and NUL; text made
// only of these comes back empty.
QString trimScaleText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ') ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ') --end;
    return text.mid(begin, end - begin);
}

std::optional<QString> scaleWeightText(const QString& modelo, const QString& reply) {
    if (modelo == QLatin1String("0") || modelo == QLatin1String("2")) return cleanWeightText(reply);
    // This model's reply is kept whole apart from the trimming, so anything sent along with the
    // number stays in the text.
    if (modelo == QLatin1String("1")) return trimScaleText(reply);
    if (modelo == QLatin1String("3")) return cleanWeightText(secondLine(reply));
    return std::nullopt;
}

}  // namespace morva::devices
