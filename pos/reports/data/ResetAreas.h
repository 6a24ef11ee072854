#pragma once

#include <QSet>
#include <QString>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::reports {

// The boxes ticked and enabled after the user clicks `clicked`, which is now
// `ticked`: a parent ticks and enables its dependents or unticks and disables
// them. `ticked` holds the ticked boxes before the click; `enabled` is updated.
QSet<QString> clickBox(const QSet<QString>& ticked, QSet<QString>& enabled, const QString& clicked, bool nowTicked);

// Empties, in their fixed order, the areas whose box is not in `kept`, in one
// transaction on `db`, with the counters of those areas back to 1 and the
// numbering of their seeded tables restarted. `progress` hears the number of
// areas done (1..areaCount()). Throws DbError; nothing changes then.
void resetAreas(db::Database& db, const QSet<QString>& kept, const std::function<void(int)>& progress = {});
int areaCount();

}  // namespace morva::reports
