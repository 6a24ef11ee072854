/*
 * Turns note numbers into text, either as bound SQL placeholders or as a printable list.
 */
#include "pos/invoicing/NoteIds.h"

#include <QStringList>

namespace morva::invoicing {

QString boundNoteList(const std::vector<qint64>& notes, QVariantMap& params) {
    if (notes.empty()) return QStringLiteral("NULL");
    QStringList names;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Named by position, so a repeated note keeps its own placeholder. Notes 15 and 27 give
        // ":nota0, :nota1"; a second list put in the same map would overwrite these names.
        const QString name = QStringLiteral("nota%1").arg(i);
        params.insert(name, notes[i]);
        names << QLatin1Char(':') + name;
    }
    return names.join(QStringLiteral(", "));
}

QString joinedNotes(const std::vector<qint64>& notes) {
    QStringList ids;
    for (qint64 id : notes) ids << QString::number(id);
    return ids.join(QStringLiteral(", "));
}

}  // namespace morva::invoicing
