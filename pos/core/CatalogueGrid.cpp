/*
 * An editable grid over one table, described by a GridSource, that saves row by row. reload()
 * fills the cells and keeps beside each row its Id and stored values in rows_; index n of rows_ is
 * grid row n, and both must grow and shrink together. storeCurrent() compares the cells with those
 * values, converts the text and writes through storeRow or store(). Enter triggers it, in a cell
 * or in its editor.
 */
#include "pos/core/CatalogueGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <cmath>
#include <limits>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/TypedNumber.h"
#include "schema/Database.h"
#include "schema/KeyedRows.h"

namespace morva::core {

namespace {

// Typing or a double click edits a cell; moving to it does not.
constexpr QAbstractItemView::EditTriggers kEditTriggers = QAbstractItemView::DoubleClicked |
                                                          QAbstractItemView::EditKeyPressed |
                                                          QAbstractItemView::AnyKeyPressed;

// A row read from the grid that cannot become the column's type.
struct Unreadable {};

// A number the column holds: at most 15 whole digits, an integer column's within its 32 bits.
QVariant fromText(const QString& text, FieldKind kind) {
    // Text passes unchanged, blank numbers become null, and anything unreadable or out of range
    // throws, which storeCurrent() turns into a message.
    if (kind == FieldKind::Text) return text;
    if (text.trimmed().isEmpty()) return {};
    const std::optional<double> value = readNumber(text);
    if (!value || !storable(*value, Sign::Any)) throw Unreadable{};
    if (kind == FieldKind::Integer) {
        // Checked before the cast: 2147483648 is refused. The cast then drops any fraction, so 2.7
        // is stored as 2.
        if (std::abs(*value) > std::numeric_limits<qint32>::max()) throw Unreadable{};
        return qint64(*value);
    }
    return *value;
}

// Used both to fill the cells and to compare them in edited(); with two different conversions,
// untouched rows would look changed.
QString toText(const QVariant& value, FieldKind kind) {
    if (value.isNull()) return {};
    if (kind == FieldKind::Number) return QString::fromStdString(plainText(value.toDouble()));
    return value.toString();
}

}  // namespace

CatalogueGrid::CatalogueGrid(core::AppContext& ctx, GridSource source, QWidget* parent)
    : QTableWidget(parent), ctx_(ctx), source_(std::move(source)) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(kEditTriggers);
    verticalHeader()->hide();
    // Queries at once, so the context's database must be open before a grid is created.
    reload();
}

void CatalogueGrid::setSource(GridSource source) {
    source_ = std::move(source);
    reload();
}

void CatalogueGrid::reload() {
    QStringList selects;
    QStringList captions;
    for (const GridColumn& c : source_.columns) {
        // A column may be read through an expression of its own while its plain name serves for
        // writing.
        selects << (c.select.isEmpty() ? c.column : c.select);
        captions << c.caption;
    }
    const QList<QVariantList> found = db::KeyedRows(ctx_.cnn(), source_.table, {})
                                          .select(selects, source_.where, source_.params,
                                                  source_.orderBy.isEmpty() ? QStringLiteral("Id") : source_.orderBy);
    // clear() also drops the header texts, so the captions are set again after it.
    clear();
    rows_.clear();
    setColumnCount(int(source_.columns.size()));
    setHorizontalHeaderLabels(captions);
    setRowCount(0);
    for (const QVariantList& values : found) {
        RowState state{values.value(0).toLongLong(), {}};
        // The Id comes first in the result, so column i is found at i + 1. Values are keyed by
        // caption, which therefore has to be unique within a source.
        for (int i = 0; i < source_.columns.size(); ++i)
            state.stored.insert(source_.columns[i].caption, values.value(i + 1));
        rows_.append(state);
        setRowCount(int(rows_.size()));
        showRow(int(rows_.size()) - 1, state.stored);
    }
}

void CatalogueGrid::showRow(int row, const QVariantMap& values) {
    // Filling cells would otherwise send itemChanged to listeners as if the user had typed.
    const QSignalBlocker quiet(this);
    for (int i = 0; i < source_.columns.size(); ++i) {
        const GridColumn& c = source_.columns[i];
        auto* item = new QTableWidgetItem(toText(values.value(c.caption), c.kind));
        // A column without a table column is for display only; store() skips it too.
        if (c.column.isEmpty()) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        setItem(row, i, item);
    }
}

void CatalogueGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : kEditTriggers);
}

void CatalogueGrid::appendRow() {
    if (!allowNewRows || readOnly_) return;
    // The row exists only in the grid until storeCurrent() writes it.
    rows_.append(RowState{});
    setRowCount(int(rows_.size()));
    showRow(int(rows_.size()) - 1, {});
    setCurrentCell(int(rows_.size()) - 1, 0);
}

// Converts the whole row before anything is written; one unreadable cell throws, so no half-read
// row reaches the table. A missing cell reads as empty text.
QVariantMap CatalogueGrid::read(int row) const {
    QVariantMap values;
    for (int i = 0; i < source_.columns.size(); ++i) {
        const GridColumn& c = source_.columns[i];
        const QTableWidgetItem* cell = item(row, i);
        values.insert(c.caption, fromText(cell ? cell->text() : QString(), c.kind));
    }
    return values;
}

bool CatalogueGrid::edited(int row) const {
    // A new row counts once something is typed in it.
    const RowState& state = rows_[row];
    for (int i = 0; i < source_.columns.size(); ++i) {
        const GridColumn& c = source_.columns[i];
        const QTableWidgetItem* cell = item(row, i);
        // Compares texts, not values, so a number retyped in another form counts as an edit.
        if ((cell ? cell->text() : QString()) != toText(state.stored.value(c.caption), c.kind)) return true;
    }
    return false;
}

void CatalogueGrid::store(qint64& id, const QVariantMap& values) {
    // Starts from the source's fixed values; a grid column of the same name replaces the fixed
    // one.
    QVariantMap columns = source_.fixed;
    for (const GridColumn& c : source_.columns)
        if (!c.column.isEmpty()) columns.insert(c.column, values.value(c.caption));
    db::KeyedRows table(ctx_.cnn(), source_.table, {});
    // Id 0 marks a row not yet in the table; the insert hands the new Id back through the
    // reference.
    if (id == 0) id = table.insert(columns);
    else table.update(id, columns);
}

bool CatalogueGrid::storeCurrent() {
    const int row = currentRow();
    // True also when there is nothing to save; false means that the row could not be stored.
    if (readOnly_ || row < 0 || row >= rows_.size() || !edited(row)) return true;
    RowState& state = rows_[row];
    try {
        const QVariantMap values = read(row);
        // Works on a copy: the row's Id and stored values change only once the write has
        // succeeded, so after a failure the typed text still counts as unsaved and can be tried
        // again.
        qint64 id = state.id;
        if (storeRow) storeRow(id, values, state.stored);
        else store(id, values);
        state.id = id;
        state.stored = values;
    } catch (const Unreadable&) {
        ctx_.messages().show(texts::kRenglonNoGuardado, MessageKind::Warning);
        return false;
    } catch (const db::DbError&) {
        ctx_.messages().show(texts::kRenglonNoGuardado, MessageKind::Warning);
        return false;
    }
    // Sent after the state is updated, so listeners asking for currentId() get the new row's Id.
    emit rowStored(row);
    return true;
}

qint64 CatalogueGrid::currentId() const {
    const int row = currentRow();
    // 0 stands both for no current row and for a new row not yet stored.
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

// Accepts a table column or a caption and returns the cell's text as shown, unsaved typing
// included. An unknown name gives an invalid QVariant.
QVariant CatalogueGrid::value(int row, const QString& column) const {
    for (int i = 0; i < source_.columns.size(); ++i)
        if (source_.columns[i].column == column || source_.columns[i].caption == column) {
            const QTableWidgetItem* cell = item(row, i);
            return cell ? cell->text() : QString();
        }
    return {};
}

void CatalogueGrid::removeCurrent() {
    const int row = currentRow();
    if (row < 0 || row >= rows_.size()) return;
    // The table comes first: if the delete throws, the row stays in the grid. A row with Id 0 has
    // nothing to delete there.
    if (rows_[row].id != 0) db::KeyedRows(ctx_.cnn(), source_.table, {}).remove(rows_[row].id);
    rows_.removeAt(row);
    removeRow(row);
}

void CatalogueGrid::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited Enter is left to the base class; the saving then happens in
    // closeEditor().
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        storeCurrent();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CatalogueGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    // Qt's delegate gives this hint when Enter ends the editing, after the text has gone into the
    // cell. Esc and Tab bring other hints and save nothing here.
    if (hint == QAbstractItemDelegate::SubmitModelCache) storeCurrent();
}

}  // namespace morva::core
