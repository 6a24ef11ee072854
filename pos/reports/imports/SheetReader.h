#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace morva::reports {

// One sheet of a workbook: row 1 gives the column names, every further row is
// a record of cells, each a QString, a double or null (an empty cell).
struct Sheet {
    QStringList columns;
    QList<QVariantList> rows;
};

// A workbook that cannot be opened or read.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A workbook's sheets, by name.
class SheetReader {
public:
    virtual ~SheetReader() = default;
    virtual QStringList sheetNames() const = 0;
    // Throws WorkbookError.
    virtual Sheet read(const QString& sheetName) const = 0;
};

// Sheets held in memory (tests, and workbooks already read).
class MemoryWorkbook : public SheetReader {
public:
    void add(const QString& name, Sheet sheet);
    QStringList sheetNames() const override { return names_; }
    Sheet read(const QString& sheetName) const override;

private:
    QStringList names_;
    QList<Sheet> sheets_;
};

// An Excel 97-2003 workbook (.xls) read with FreeXL. Throws WorkbookError.
std::unique_ptr<SheetReader> openXlsWorkbook(const QString& path);

}  // namespace morva::reports
