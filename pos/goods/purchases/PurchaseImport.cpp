/*
 * Reads purchase lines from tab-separated text and quantities from a scale. Neither function
 * throws on bad input itself: the file result carries a broken flag, and the scale result a
 * message.
 */
#include "pos/goods/purchases/PurchaseImport.h"

#include <QStringList>
#include <cmath>

#include "common/Decimal.h"
#include "pos/devices/WeightSource.h"
#include "pos/goods/purchases/PurchaseTexts.h"

namespace morva::goods {

namespace {

std::optional<double> number(const QString& text) {
    double value = 0;
    if (!parseNumber(text.trimmed().toStdString(), value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

ImportFile parseImportFile(const QString& text) {
    ImportFile file;
    QStringList rows = text.split(QLatin1Char('\n'));
    // Empty text thus gives no lines and is not broken.
    if (!rows.isEmpty() && rows.last().trimmed().isEmpty()) rows.removeLast();  // the file's last line end
    for (QString row : rows) {
        row.remove(QLatin1Char('\r'));
        const QStringList parts = row.split(QLatin1Char('\t'));
        // A row needs a code and a numeric quantity; a third field, if present, must be numeric
        // too. A blank row in the middle fails this. Reading stops there, but the rows before it
        // stay in the result.
        if (parts.size() < 2 || !number(parts[1]) || (parts.size() > 2 && !number(parts[2]))) {
            file.broken = true;
            break;
        }
        file.lines << ImportLine{parts[0].trimmed(), parts[1].trimmed(), parts.size() > 2 ? *number(parts[2]) : 0};
    }
    return file;
}

// An empty message means success.
ScaleQuantity readScaleQuantity(devices::WeightSource& scale) {
    const devices::ScaleWeight reading = scale.read();
    switch (reading.status) {
    case devices::ScaleWeight::Status::PortUnavailable:
        return {{}, purchase_texts::kBasculaSinAcceso};
    case devices::ScaleWeight::Status::ConfigurationError:
        return {{}, purchase_texts::kBasculaConfiguracion};
    case devices::ScaleWeight::Status::Read:
        break;
    }
    const std::optional<double> weight = number(reading.weight);
    // Zero, negative or unreadable weights return the raw text together with the message.
    if (!weight || *weight <= 0) return {reading.weight, purchase_texts::kBasculaSinPeso};
    return {reading.weight.trimmed(), {}};
}

}  // namespace morva::goods
