#include "pos/core/CatalogueGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QStringList>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/TypedNumber.h"
#include "schema/Database.h"

namespace morva::core {

namespace {

// Typing or a double click edits a cell; moving to it does not.
constexpr QAbstractItemView::EditTriggers kEditTriggers = QAbstractItemView::DoubleClicked |
                                                          QAbstractItemView::EditKeyPressed |
                                                          QAbstractItemView::AnyKeyPressed;

// A row read from the grid that cannot become the column's type.
struct Unreadable {};

QVariant fromText(const QString& text, FieldKind kind) {
    if (kind == FieldKind::Text) return text;
    if (text.trimmed().isEmpty()) return {};
    const std::optional<double> value = readNumber(text);
    if (!value) throw Unreadable{};
    if (kind == FieldKind::Integer) return qint64(*value);
    return *value;
}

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
    reload();
}

void CatalogueGrid::setSource(GridSource source) {
    source_ = std::move(source);
    reload();
}

void CatalogueGrid::reload() {
    QStringList selects{QStringLiteral("Id")};
    QStringList captions;
    for (const GridColumn& c : source_.columns) {
        selects << (c.select.isEmpty() ? c.column : c.select);
        captions << c.caption;
    }
    QString sql = QStringLiteral("select ") + selects.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                  source_.table;
    if (!source_.where.isEmpty()) sql += QStringLiteral(" where ") + source_.where;
    sql += QStringLiteral(" order by ") + (source_.orderBy.isEmpty() ? QStringLiteral("Id") : source_.orderBy);
    QSqlQuery q = ctx_.cnn->exec(sql, source_.params);
    clear();
    rows_.clear();
    setColumnCount(int(source_.columns.size()));
    setHorizontalHeaderLabels(captions);
    setRowCount(0);
    while (q.next()) {
        RowState state{q.value(0).toLongLong(), {}};
        for (int i = 0; i < source_.columns.size(); ++i)
            state.stored.insert(source_.columns[i].caption, q.value(i + 1));
        rows_.append(state);
        setRowCount(int(rows_.size()));
        showRow(int(rows_.size()) - 1, state.stored);
    }
}

void CatalogueGrid::showRow(int row, const QVariantMap& values) {
    const QSignalBlocker quiet(this);
    for (int i = 0; i < source_.columns.size(); ++i) {
        const GridColumn& c = source_.columns[i];
        auto* item = new QTableWidgetItem(toText(values.value(c.caption), c.kind));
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
    rows_.append(RowState{});
    setRowCount(int(rows_.size()));
    showRow(int(rows_.size()) - 1, {});
    setCurrentCell(int(rows_.size()) - 1, 0);
}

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
        if ((cell ? cell->text() : QString()) != toText(state.stored.value(c.caption), c.kind)) return true;
    }
    return false;
}

void CatalogueGrid::store(qint64& id, const QVariantMap& values) {
    QVariantMap columns = source_.fixed;
    for (const GridColumn& c : source_.columns)
        if (!c.column.isEmpty()) columns.insert(c.column, values.value(c.caption));
    db::Database& db = *ctx_.cnn;
    if (id == 0) {
        id = db.insertReturningId(source_.table, columns);
        return;
    }
    QStringList sets;
    for (auto it = columns.begin(); it != columns.end(); ++it) sets << it.key() + QStringLiteral(" = :") + it.key();
    columns.insert(QStringLiteral("rowId"), id);
    db.exec(QStringLiteral("update %1 set %2 where Id = :rowId").arg(source_.table, sets.join(QStringLiteral(", "))),
            columns);
}

bool CatalogueGrid::storeCurrent() {
    const int row = currentRow();
    if (readOnly_ || row < 0 || row >= rows_.size() || !edited(row)) return true;
    RowState& state = rows_[row];
    try {
        const QVariantMap values = read(row);
        qint64 id = state.id;
        if (storeRow) storeRow(id, values, state.stored);
        else store(id, values);
        state.id = id;
        state.stored = values;
    } catch (const Unreadable&) {
        ctx_.messages.show(texts::kRenglonNoGuardado, MessageKind::Warning);
        return false;
    } catch (const db::DbError&) {
        ctx_.messages.show(texts::kRenglonNoGuardado, MessageKind::Warning);
        return false;
    }
    emit rowStored(row);
    return true;
}

qint64 CatalogueGrid::currentId() const {
    const int row = currentRow();
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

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
    if (rows_[row].id != 0)
        ctx_.cnn->exec(QStringLiteral("delete from %1 where Id = :id").arg(source_.table),
                       {{QStringLiteral("id"), rows_[row].id}});
    rows_.removeAt(row);
    removeRow(row);
}

void CatalogueGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        storeCurrent();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CatalogueGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) storeCurrent();
}

}  // namespace morva::core
