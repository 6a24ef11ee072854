#include "pos/core/ShippedSettings.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "schema/Manifest.h"

namespace morva::core {
namespace {

// The schema's settings seed file: a header line naming the columns, then one
// tab-separated line per row.
QHash<int, QString> readShippedSettings() {
    db::Manifest::get();  // registers the schema's resources
    QHash<int, QString> values;
    QFile file(QStringLiteral(":/schema/seed/tbl_app_configuracion.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return values;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) return values;
    const QStringList header = lines.first().split(QLatin1Char('\t'));
    const qsizetype idColumn = header.indexOf(QStringLiteral("Id"));
    const qsizetype valueColumn = header.indexOf(QStringLiteral("Valor"));
    if (idColumn < 0 || valueColumn < 0) return values;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(QLatin1Char('\t'));
        if (fields.size() == header.size()) values.insert(fields[idColumn].toInt(), fields[valueColumn]);
    }
    return values;
}

}  // namespace

QString shippedSettingValue(int id) {
    static const QHash<int, QString> values = readShippedSettings();
    return values.value(id);
}

}  // namespace morva::core
