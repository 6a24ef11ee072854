/*
 * Keeps names and sheets in two parallel lists, so both must grow together; for a repeated name
 * the first sheet is read.
 */
#include "pos/reports/imports/SheetReader.h"

namespace morva::reports {

void MemoryWorkbook::add(const QString& name, Sheet sheet) {
    names_ << name;
    sheets_ << std::move(sheet);
}

Sheet MemoryWorkbook::read(const QString& sheetName) const {
    const qsizetype at = names_.indexOf(sheetName);
    if (at < 0) throw WorkbookError("no such sheet: " + sheetName.toStdString());
    return sheets_.at(at);
}

}  // namespace morva::reports
