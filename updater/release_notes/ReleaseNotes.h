#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva::updater {

// One change of a version: Tipo, Descripción, Detalle, each kept exactly.
struct ReleaseNote {
    QString tipo;
    QString descripcion;
    QString detalle;

    bool operator==(const ReleaseNote&) const = default;
};

// The changes a version brought; `label` is what its version row shows.
struct ReleaseBlock {
    QString version;
    QString label;
    QList<ReleaseNote> notes;
};

// The release notes compiled into the program, oldest version first.
const QList<ReleaseBlock>& releaseBlocks();

// The rows of the release-notes list for an installation at `installed`:
// the title row, then for every newer version its version row and its
// notes, then one empty row.
QList<ReleaseNote> listFor(const QString& installed);

// The text view of the same rows: "Tipo - Descripción - Detalle" per row.
QStringList textLines(const QList<ReleaseNote>& rows);

}  // namespace morva::updater
