/*
 * Holds the ordered list of versions and turns a version text into a comparable rank. Other code
 * compares ranks instead of texts, since as text "5.10" would sort before "5.2".
 */
#include "updater/Versions.h"

namespace morva::updater {

const QStringList& chainOrder() {
    static const QStringList order = [] {
        QStringList list = {"2",     "5.1",    "5.1.1",  "0",      "5.2",   "5.3",   "5.3.1", "5.3.2", "5.3.3",
                            "5.3.4", "5.4",    "5.4.1",  "5.4.2",  "5.5",   "5.5.1", "5.5.2", "5.6",   "5.6.1",
                            "5.6.2", "5.7",    "5.8",    "5.8.1",  "5.8.2", "5.8.3", "5.9",   "5.10",  "5.10.1",
                            "5.11",  "5.11.1", "5.11.2", "5.11.3", "5.12",  "5.13"};
        for (int n = 1; n <= 15; ++n) list << QStringLiteral("5.13.%1").arg(n);
        list << QStringLiteral("5.14") << kVersionActualizacion;
        return list;
    }();
    return order;
}

int versionRank(const QString& version) {
    if (version == QLatin1String("0")) return versionRank(QStringLiteral("5.1.1"));
    const int index = chainOrder().indexOf(version);
    if (index < 0) return -1;
    // "0" takes no rank of its own, so later entries move down by one: "5.2" is at index 4 and has
    // rank 3.
    return index > chainOrder().indexOf(QStringLiteral("0")) ? index - 1 : index;
}

}  // namespace morva::updater
