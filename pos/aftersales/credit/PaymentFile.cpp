/*
 * Turns the bytes of a payments file into a list of payments, or into the number of the first line
 * it refuses. The bytes are decoded to text, line ends are made uniform, and each line that is not
 * blank is split at its tabs and checked. Nothing is paid here and no customer is looked up.
 */
#include "pos/aftersales/credit/PaymentFile.h"

#include <QStringConverter>
#include <QStringDecoder>

#include "common/Cp1252.h"
#include "common/Decimal.h"

namespace morva::aftersales {

namespace {

QString decode(const QByteArray& content) {
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(content);
        bom &&
        (content.startsWith("\xEF\xBB\xBF") || content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF"))) {
        QStringDecoder decoder(*bom);  // drops the mark
        return decoder.decode(content);
    }
    return QString::fromStdString(cp1252::toUtf8(content.toStdString()));
}

}  // namespace

PaymentFileContent readPaymentFile(const QByteArray& content) {
    QString text = decode(content);
    // The pair goes first: replacing the single "\r" first would turn each "\r\n" into two breaks
    // and double the line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    PaymentFileContent out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Blank lines are counted too, so a refused number matches the line seen in a text editor.
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        FilePayment payment;
        // Without a tab the whole line is the date and the customer is empty;
        // without a second tab the amount is 0, which pays nothing.
        payment.cliente = fields.size() > 1 ? fields[0].trimmed() : QString();
        const QString fecha = (fields.size() > 1 ? fields[1] : fields[0]).trimmed();
        payment.amount = fields.size() > 2 ? fields[2].trimmed() : QStringLiteral("0");
        // Day before month: 5/3/2024 is 5 March, and 31/2/2024 is invalid and refuses the file.
        const QDate day = QDate::fromString(fecha, QStringLiteral("d/M/yyyy"));
        double amount = 0;
        if (!day.isValid() || !parseNumber(payment.amount.toStdString(), amount) || !storable(amount, Sign::Positive))
            return {{}, number};
        // The file carries no time, so the payment is dated at the start of its day.
        payment.fecha = day.startOfDay();
        out.payments.append(payment);
    }
    return out;
}

}  // namespace morva::aftersales
