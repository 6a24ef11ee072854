#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace morva::report {

// Rows of named fields, in the order the report prints them. Field names
// are matched without regard to case, as the database engines differ in it.
class DataSet {
public:
    DataSet() = default;
    DataSet(const QStringList& fields, std::vector<QVariantList> rows = {});
    // Reads every row of an executed query.
    static DataSet fromQuery(QSqlQuery& query);

    void addRow(QVariantList row);
    const QStringList& fields() const { return fields_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int fieldIndex(const QString& field) const;  // -1 when absent
    const QVariant& value(int row, int field) const { return rows_[static_cast<std::size_t>(row)][field]; }

private:
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
};

// What a screen gives a report: datasets and variables by name.
class ReportData {
public:
    void setDataSet(const QString& name, DataSet data);
    void setVariable(const QString& name, const QVariant& value);
    const DataSet* dataSet(const QString& name) const;  // null when absent
    bool hasVariable(const QString& name) const;
    QVariant variable(const QString& name) const;

private:
    QHash<QString, DataSet> sets_;
    QHash<QString, QVariant> variables_;
};

}  // namespace morva::report
