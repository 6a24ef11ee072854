#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace morva::db {
class Database;
}

namespace morva::goods {

// The SAT's key for goods not in the catalogue, always offered first.
inline const QString kClaveGenerica = QStringLiteral("01010101");

struct SatKey {
    QString clave;
    QString descripcion;
};

// The description of key `clave`; null when there is none.
QVariant satKeyDescription(db::Database& db, const QString& clave);

// One statement over the SAT product and service keys: the keys whose first
// `length` digits are one of `prefixes`, narrowed to descriptions containing
// `nombre`; with `generic` the key "01010101" is always there and comes first.
// Every prefix and the name are bound parameters.
struct SatKeyQuery {
    QStringList prefixes;
    int length = 2;
    QString nombre;
    bool generic = false;

    QString sql(const db::Database& db) const;
    QVariantMap params() const;
};

// The classification tree of one type ("Producto" or "Servicio") and the keys
// under the deepest level chosen, as the key picker browses them.
class SatKeyBrowser {
public:
    explicit SatKeyBrowser(db::Database& db) : db_(db) {}

    // Starts over on a type: the divisions of the type, nothing chosen.
    void setTipo(const QString& tipo);
    // Choosing a level clears the levels below it; an empty name clears it.
    void chooseDivision(const QString& division);
    void chooseGroup(const QString& grupo);
    void chooseClass(const QString& clase);

    const QStringList& divisions() const { return divisions_; }
    const QStringList& groups() const { return groups_; }
    const QStringList& classes() const { return classes_; }

    QList<SatKey> search(const QString& nombre) const;

private:
    // Distinct names and prefixes of a level of the rows matching `where`.
    QList<std::pair<QString, QString>> level(const QString& nameColumn, const QString& keyColumn, int length,
                                             const QString& whereColumn, const QString& value) const;

    db::Database& db_;
    QString tipo_;
    QStringList divisions_, groups_, classes_;
    QString division_, grupo_, clase_;
    QStringList typePrefixes_;
};

}  // namespace morva::goods
