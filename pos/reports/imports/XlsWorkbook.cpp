/*
 * Loads an .xls file through FreeXL into a MemoryWorkbook. The constructor opens the file, copies
 * its sheets into Qt values and closes the handle, so later reads need neither the file nor the
 * library. A failing FreeXL call becomes a WorkbookError through check().
 */
#include <freexl.h>

#include <algorithm>
#include <climits>

#include "pos/reports/imports/SheetReader.h"

namespace morva::reports {

namespace {

// FreeXL keeps the whole workbook in memory while the handle is open, so the
// sheets are read once, when the file is opened.
class XlsWorkbook : public MemoryWorkbook {
public:
    explicit XlsWorkbook(const QString& path) {
        const void* handle = nullptr;
        if (freexl_open(path.toLocal8Bit().constData(), &handle) != FREEXL_OK) {
            // A failed open can still leave a handle behind, which has to be released.
            if (handle) freexl_close(handle);
            throw WorkbookError("cannot open " + path.toStdString());
        }
        try {
            readAll(handle);
        } catch (...) {
            // The destructor does not run when a constructor throws, so the handle must be closed
            // here before the error goes on.
            freexl_close(handle);
            throw;
        }
        freexl_close(handle);
    }

private:
    void readAll(const void* handle) {
        unsigned int count = 0;
        check(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
        // Sheets are numbered in an unsigned short; a count past it would never end the loop.
        const auto sheets = static_cast<unsigned short>(std::min<unsigned int>(count, USHRT_MAX));
        for (unsigned short index = 0; index < sheets; ++index) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(handle, index, &name));
            // FreeXL reads dimensions and cells from the active worksheet, so this must come
            // before readSheet().
            check(freexl_select_active_worksheet(handle, index));
            add(QString::fromUtf8(name ? name : ""), readSheet(handle));
        }
    }

    static Sheet readSheet(const void* handle) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(handle, &rows, &columns));
        Sheet sheet;
        // The first row becomes the column names and is not counted among the records. A sheet
        // with no rows gives no columns and no records.
        for (unsigned int row = 0; row < rows; ++row) {
            QVariantList cells;
            cells.reserve(columns);
            for (unsigned short column = 0; column < columns; ++column) cells << cellAt(handle, row, column);
            if (row == 0) {
                for (const QVariant& cell : cells) sheet.columns << cell.toString();
            } else {
                sheet.rows << cells;
            }
        }
        return sheet;
    }

    static QVariant cellAt(const void* handle, unsigned int row, unsigned short column) {
        FreeXL_CellValue cell;
        check(freexl_get_cell_value(handle, row, column, &cell));
        switch (cell.type) {
        case FREEXL_CELL_INT:
            // Integers are widened to double, so that a number cell has one type for the readers
            // in SheetCells.
            return double(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return cell.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // FreeXL delivers dates and times as text too, in the same union member as strings.
            // The text is copied, so it survives closing the handle.
            return QString::fromUtf8(cell.value.text_value);
        default:
            return QVariant();
        }
    }

    static void check(int result) {
        if (result != FREEXL_OK) throw WorkbookError("FreeXL error " + std::to_string(result));
    }
};

}  // namespace

std::unique_ptr<SheetReader> openXlsWorkbook(const QString& path) { return std::make_unique<XlsWorkbook>(path); }

}  // namespace morva::reports
