/*
 * Loads the release notes from a JSON resource and lays them out as rows for an installed version.
 * releaseBlocks reads the resource once and keeps it; listFor picks blocks by their position in
 * chainOrder, and textLines flattens the resulting rows to text. The title row and the closing
 * empty row are present whatever the version.
 */
#include "updater/release_notes/ReleaseNotes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "updater/Versions.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initReleaseNotesResources() { Q_INIT_RESOURCE(release_notes); }

namespace morva::updater {
namespace {

const QString kVersionRowSeparator = QString(112, QLatin1Char('-'));

QList<ReleaseBlock> readBlocks() {
    // Must come before the file is opened: until the resource is registered, the ":/" path does
    // not exist.
    initReleaseNotesResources();
    QFile file(QStringLiteral(":/updater/ReleaseNotes.json"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("faltan las notas de la versión");
    QList<ReleaseBlock> blocks;
    for (const QJsonValue value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = value.toObject();
        ReleaseBlock block{object[QLatin1String("version")].toString(), object[QLatin1String("label")].toString(), {}};
        for (const QJsonValue note : object[QLatin1String("notes")].toArray()) {
            const QJsonArray texts = note.toArray();
            // A note is an array of three texts in the order type, description, detail; a missing
            // one becomes an empty text.
            block.notes.append({texts[0].toString(), texts[1].toString(), texts[2].toString()});
        }
        blocks.append(block);
    }
    return blocks;
}

// A block is listed for every installed version before it; the last
// version's block also for an installation already at it.
bool listed(const ReleaseBlock& block, int installedIndex) {
    // A block whose version is not in the chain gets index -1 and is never listed, as the
    // installed index is at least 0 here.
    const int blockIndex = int(chainOrder().indexOf(block.version));
    return installedIndex < blockIndex || (block.version == kVersionActualizacion && installedIndex == blockIndex);
}

}  // namespace

const QList<ReleaseBlock>& releaseBlocks() {
    // Filled on the first call. If reading throws, nothing is stored and the next call tries
    // again.
    static const QList<ReleaseBlock> blocks = readBlocks();
    return blocks;
}

QList<ReleaseNote> listFor(const QString& installed) {
    QList<ReleaseNote> rows{{QStringLiteral("Tipo"), QStringLiteral("Descripción"), QStringLiteral("Detalle")}};
    const int installedIndex = int(chainOrder().indexOf(installed));
    // For a version outside the chain the list is just the title row and the empty row.
    if (installedIndex >= 0) {
        for (const ReleaseBlock& block : releaseBlocks()) {
            if (!listed(block, installedIndex)) continue;
            rows.append({QStringLiteral("Versión"), block.label, kVersionRowSeparator});
            rows.append(block.notes);
        }
    }
    rows.append(ReleaseNote{});
    return rows;
}

QStringList textLines(const QList<ReleaseNote>& rows) {
    QStringList lines;
    // The closing empty row also gives a line, made of the two separators alone.
    for (const ReleaseNote& row : rows)
        lines << row.tipo + QStringLiteral(" - ") + row.descripcion + QStringLiteral(" - ") + row.detalle;
    return lines;
}

}  // namespace morva::updater
