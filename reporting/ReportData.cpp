/*
 * Holds the data a report draws on: named tables of rows, and single variables. Names of sets,
 * fields and variables are lowercased both when stored and when looked up, so case does not
 * matter. Every row has as many values as its set has fields.
 */
#include "reporting/ReportData.h"

#include <QSqlRecord>

#include "reporting/ReportError.h"

namespace morva::report {

DataSet::DataSet(const QStringList& fields, std::vector<QVariantList> rows) : fields_(fields) {
    for (int i = 0; i < fields_.size(); ++i) index_.insert(fields_[i].toLower(), i);
    for (QVariantList& row : rows) addRow(std::move(row));
}

// Expects a query already executed and reads it forward to its end. Rows skip addRow's check
// because each is built from the same record as the field list.
DataSet DataSet::fromQuery(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    DataSet data(fields);
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) row << query.value(i);
        data.rows_.push_back(std::move(row));
    }
    return data;
}

void DataSet::addRow(QVariantList row) {
    if (row.size() != fields_.size())
        throw ReportError(QStringLiteral("La fila tiene %1 valores y el conjunto de datos %2 campos.")
                              .arg(row.size())
                              .arg(fields_.size()));
    rows_.push_back(std::move(row));
}

// Gives -1 for an unknown field, so check before using the result as an index.
int DataSet::fieldIndex(const QString& field) const { return index_.value(field.toLower(), -1); }

void ReportData::setDataSet(const QString& name, DataSet data) { sets_.emplace(name.toLower(), std::move(data)); }

void ReportData::setVariable(const QString& name, const QVariant& value) { variables_.insert(name.toLower(), value); }

// The pointer refers to the stored set, not a copy, and is null for an unknown name.
const DataSet* ReportData::dataSet(const QString& name) const {
    const auto found = sets_.constFind(name.toLower());
    return found == sets_.constEnd() ? nullptr : &found.value();
}

bool ReportData::hasVariable(const QString& name) const { return variables_.contains(name.toLower()); }

// An unknown name gives an invalid QVariant; hasVariable tells that apart from a variable stored
// without a value.
QVariant ReportData::variable(const QString& name) const { return variables_.value(name.toLower()); }

}  // namespace morva::report
