#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

namespace morva::invoicing {

// The placeholders of an IN list of notes (":nota0, :nota1, ..."), their
// values added to `params`. No notes give "NULL", which matches no row.
QString boundNoteList(const std::vector<qint64>& notes, QVariantMap& params);

// The note numbers joined by ", ", as the invoice forms print them.
QString joinedNotes(const std::vector<qint64>& notes);

}  // namespace morva::invoicing
