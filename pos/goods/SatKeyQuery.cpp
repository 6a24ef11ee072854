/*
 * Turns a choice made in the SAT classification tree into one parameterised query over the product
 * and service keys. The browser holds the chosen type, division, group and class, and reloads the
 * list of the level below whenever one is chosen. setTipo() comes first, because the level reads
 * filter by the type it stores. A search takes the deepest level chosen, looks up its key prefixes
 * and passes them to SatKeyQuery, whose sql() and params() are built from the same fields and must
 * be executed together.
 */
#include "pos/goods/SatKeyQuery.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::goods {

QVariant satKeyDescription(db::Database& db, const QString& clave) {
    return db.scalar(
        QStringLiteral("select Descripcion from Tbl_SAT_ClavesProductosYServicios where ClaveProdServ = :clave"),
        {{QStringLiteral("clave"), clave}});
}

// Builds one placeholder per prefix: prefixes "10" and "11" with length 2 give
// "substr(ClaveProdServ, 1, 2) in (:p0, :p1)". With no prefixes the test becomes "1 = 0", which
// matches nothing, since an empty "in ()" is not valid in standard SQL.
QString SatKeyQuery::sql(const db::Database& db) const {
    QStringList holders;
    for (int i = 0; i < prefixes.size(); ++i) holders << QStringLiteral(":p%1").arg(i);
    QString inPrefixes = holders.isEmpty() ? QStringLiteral("1 = 0")
                                           : QStringLiteral("substr(ClaveProdServ, 1, %1) in (%2)")
                                                 .arg(length)
                                                 .arg(holders.join(QStringLiteral(", ")));
    // The name narrows the prefix test alone; the generic key is or-ed in outside it, so it is
    // returned whatever the name is.
    if (!nombre.isEmpty())
        inPrefixes = QStringLiteral("(%1 and %2)")
                         .arg(inPrefixes,
                              db.dialect().likeCi(QStringLiteral("Descripcion"), QStringLiteral(":nombre")));
    QString sql = QStringLiteral("select ClaveProdServ, Descripcion from Tbl_SAT_ClavesProductosYServicios where ");
    if (!generic) return sql + inPrefixes + QStringLiteral(" order by ClaveProdServ");
    // The case expression sorts the generic key as 0 and the others as 1, which puts it first. The
    // two placeholders carry the same value under separate names, so each name occurs once.
    return sql + QStringLiteral("ClaveProdServ = :generica or ") + inPrefixes +
           QStringLiteral(" order by case when ClaveProdServ = :generica2 then 0 else 1 end, ClaveProdServ");
}

// Binds exactly the names sql() writes, so the conditions here must stay in step with the ones
// there.
QVariantMap SatKeyQuery::params() const {
    QVariantMap params;
    for (int i = 0; i < prefixes.size(); ++i) params.insert(QStringLiteral("p%1").arg(i), prefixes[i]);
    if (!nombre.isEmpty()) params.insert(QStringLiteral("nombre"), QLatin1Char('%') + nombre + QLatin1Char('%'));
    if (generic) {
        params.insert(QStringLiteral("generica"), kClaveGenerica);
        params.insert(QStringLiteral("generica2"), kClaveGenerica);
    }
    return params;
}

// Column names are spliced into the text and come from the callers' literals; the values are
// bound. Keys are cut to `length` after the query, so "distinct" does not rule out repeated pairs,
// and callers drop duplicates themselves.
QList<std::pair<QString, QString>> SatKeyBrowser::level(const QString& nameColumn, const QString& keyColumn, int length,
                                                        const QString& whereColumn, const QString& value) const {
    QSqlQuery q = db_.exec(QStringLiteral("select distinct %1, %2 from Tbl_SAT_Clasif_ClavesProductosYServicios "
                                          "where Tipo = :tipo and %3 = :valor order by %1")
                               .arg(nameColumn, keyColumn, whereColumn),
                           {{QStringLiteral("tipo"), tipo_}, {QStringLiteral("valor"), value}});
    QList<std::pair<QString, QString>> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString().left(length)});
    return rows;
}

void SatKeyBrowser::setTipo(const QString& tipo) {
    tipo_ = tipo;
    division_.clear();
    grupo_.clear();
    clase_.clear();
    groups_.clear();
    classes_.clear();
    divisions_.clear();
    typePrefixes_.clear();
    // Needs tipo_ already set, as level() binds it. Names and prefixes are deduplicated separately
    // because one may repeat with a different partner.
    for (const auto& [name, prefix] :
         level(QStringLiteral("Division"), QStringLiteral("cve_division"), 2, QStringLiteral("Tipo"), tipo)) {
        if (!divisions_.contains(name)) divisions_ << name;
        if (!typePrefixes_.contains(prefix)) typePrefixes_ << prefix;
    }
}

void SatKeyBrowser::chooseDivision(const QString& division) {
    division_ = division;
    grupo_.clear();
    clase_.clear();
    classes_.clear();
    groups_.clear();
    // An empty name stops here, after the lower levels were cleared, so it undoes the choice.
    if (division.isEmpty()) return;
    for (const auto& row :
         level(QStringLiteral("Grupo"), QStringLiteral("cve_grupo"), 4, QStringLiteral("Division"), division))
        if (!groups_.contains(row.first)) groups_ << row.first;
}

void SatKeyBrowser::chooseGroup(const QString& grupo) {
    grupo_ = grupo;
    clase_.clear();
    classes_.clear();
    if (grupo.isEmpty()) return;
    for (const auto& row :
         level(QStringLiteral("Clase"), QStringLiteral("cve_clase"), 6, QStringLiteral("Grupo"), grupo))
        if (!classes_.contains(row.first)) classes_ << row.first;
}

void SatKeyBrowser::chooseClass(const QString& clase) { clase_ = clase; }

QList<SatKey> SatKeyBrowser::search(const QString& nombre) const {
    SatKeyQuery query;
    query.nombre = nombre;
    // Filters by the same column it names, giving every distinct prefix filed under the chosen
    // name.
    const auto prefixesOf = [&](const QString& nameColumn, const QString& keyColumn, int length, const QString& value) {
        QStringList prefixes;
        for (const auto& row : level(nameColumn, keyColumn, length, nameColumn, value))
            if (!prefixes.contains(row.second)) prefixes << row.second;
        return prefixes;
    };
    if (!clase_.isEmpty()) {
        query.prefixes = prefixesOf(QStringLiteral("Clase"), QStringLiteral("cve_clase"), 6, clase_);
        query.length = 6;
    } else if (!grupo_.isEmpty()) {
        query.prefixes = prefixesOf(QStringLiteral("Grupo"), QStringLiteral("cve_grupo"), 4, grupo_);
        query.length = 4;
    } else if (!division_.isEmpty()) {
        query.prefixes = prefixesOf(QStringLiteral("Division"), QStringLiteral("cve_division"), 2, division_);
    } else {
        // With no level chosen the two-digit prefixes gathered by setTipo() are used, which fit
        // the default length of 2 that the division branch also relies on.
        query.prefixes = typePrefixes_;
        query.generic = true;
    }
    QSqlQuery q = db_.exec(query.sql(db_), query.params());
    QList<SatKey> keys;
    while (q.next()) keys.append({q.value(0).toString(), q.value(1).toString()});
    return keys;
}

}  // namespace morva::goods
