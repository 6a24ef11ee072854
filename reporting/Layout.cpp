/*
 * Lays a report out into pages of positioned items. LayoutRun moves down the page with y_ as the
 * current height: it places each data block's rows with their group headers and footers, then the
 * summary, while newPage and finishPage add the repeated bands around them. Expressions read the
 * run itself as their EvalContext, so cursors, scope and page state must be right before a band is
 * prepared. Finished pages are changed once more at the end, to fill in the page count.
 */
#include "reporting/Layout.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <unordered_map>

#include "reporting/Barcode.h"
#include "reporting/ReportError.h"
#include "reporting/TextMetrics.h"
#include "reporting/ValueFormat.h"

namespace morva::report {
namespace {

// Stands for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\x01TotalPages\x01");

// Which rows an aggregate of a band covers.
enum class Scope { Whole, Group, Page };

// Half-open: end is not included, so equal values mean no rows.
struct RowRange {
    int begin = 0, end = 0;
};

class LayoutRun : public EvalContext {
public:
    LayoutRun(const Template& report, const ReportData& data, const QString& baseFolder)
        : report_(report), data_(data), baseFolder_(baseFolder) {}

    // Good for one run, since the document is moved out. The page count can be filled in only
    // after the last finishPage.
    Document run() {
        newPage();
        for (const DataBlock& block : report_.blocks) placeBlock(block);
        if (report_.summary) placeFlowing(*report_.summary);
        finishPage();
        fillPageCount();
        return std::move(document_);
    }

    QVariant field(const QString& dataset, const QString& name) override {
        Cursor& cursor = cursorOf(dataset);
        const int index = cursor.set->fieldIndex(name);
        if (index < 0)
            throw ReportError(
                QStringLiteral("El campo \"%1\" no existe en el conjunto de datos \"%2\".").arg(name, dataset));
        if (cursor.row >= cursor.set->rowCount()) return {};
        return cursor.set->value(cursor.row, index);
    }

    QVariant variable(const QString& name) override {
        if (name.compare(u"Page", Qt::CaseInsensitive) == 0) return pageNumber_;
        if (name.compare(u"TotalPages", Qt::CaseInsensitive) == 0) return kTotalPagesMark;
        if (name.compare(u"Line", Qt::CaseInsensitive) == 0) return line_;
        if (!data_.hasVariable(name)) throw ReportError(QStringLiteral("La variable \"%1\" no existe.").arg(name));
        return data_.variable(name);
    }

    // The dataset is the one named, else that of the first field in the expression, else the
    // current block's; COUNT() without a name therefore needs a block.
    QVariant aggregate(const QString& function, const Expr* inner, const QString& dataset) override {
        QString name = dataset;
        if (name.isEmpty() && inner) name = firstDataset(*inner);
        if (name.isEmpty() && block_) name = block_->dataset;
        if (name.isEmpty()) throw ReportError(QStringLiteral("%1 necesita un conjunto de datos.").arg(function));
        Cursor& cursor = cursorOf(name);
        const RowRange range = rangeFor(name, cursor);
        if (!inner) return range.end - range.begin;
        // Fields are read through the cursor, so it is moved over the range and put back;
        // otherwise the rest of the band would read the wrong row.
        const int saved = cursor.row;
        double sum = 0;
        for (int row = range.begin; row < range.end; ++row) {
            cursor.row = row;
            double value = 0;
            if (toNumber(evaluate(*inner, *this), value)) sum += value;
        }
        cursor.row = saved;
        return sum;
    }

private:
    struct Cursor {
        const DataSet* set = nullptr;
        int row = 0;
        int used = -1;  // rows a block prints; -1: all
    };

    struct Prepared {
        double height = 0;
        std::vector<Item> items;
    };

    // Cursors are created at first use and kept for the whole run under the lower-case name, so
    // differently cased spellings share one row position.
    Cursor& cursorOf(const QString& dataset) {
        const QString key = dataset.toLower();
        auto found = cursors_.find(key);
        if (found == cursors_.end()) {
            const DataSet* set = data_.dataSet(dataset);
            if (!set) throw ReportError(QStringLiteral("El conjunto de datos \"%1\" no existe.").arg(dataset));
            found = cursors_.emplace(key, Cursor{set}).first;
        }
        return found->second;
    }

    // In a group footer only the block's own dataset is cut to the group; in a page footer each
    // dataset gives the rows recorded for that page, none if it has no entry. Elsewhere the whole
    // dataset counts, up to the block's limit.
    RowRange rangeFor(const QString& dataset, const Cursor& cursor) const {
        const QString key = dataset.toLower();
        if (scope_ == Scope::Group && block_ && block_->dataset.toLower() == key) return groupRange_;
        if (scope_ == Scope::Page) return pageRows_.value(key);
        return {0, cursor.used < 0 ? cursor.set->rowCount() : cursor.used};
    }

    Page& page() { return document_.pages.back(); }

    double footerHeight() const { return report_.pageFooter ? report_.pageFooter->height : 0; }

    // A page 297 high with a bottom margin of 10 and a footer of 12 takes bands down to 275; the
    // small tolerance absorbs rounding in the sums. Treating an empty page as full would leave it
    // blank before a band too tall for it.
    bool fits(double height) const {
        if (report_.page.growing || y_ <= contentTop_) return true;  // an empty page takes any band
        return y_ + height <= report_.page.height - report_.page.bottom - footerHeight() + 1e-6;
    }

    void newPage() {
        // The old page is closed first, while page(), pageNumber_ and pageRows_ still describe it
        // for its footer.
        if (!document_.pages.empty()) finishPage();
        document_.pages.push_back(Page{report_.page.width, report_.page.height, {}});
        ++pageNumber_;
        pageRows_.clear();
        y_ = report_.page.top;
        if (pageNumber_ == 1 && report_.title) placeFixed(*report_.title);
        if (report_.pageHeader) placeFixed(*report_.pageHeader);
        // Repeats the column header on the pages a block continues on.
        if (block_ && columnHeaderShown_ && block_->columnHeader) placeFixed(*block_->columnHeader);
        // While y_ is still here, the page holds nothing but its fixed bands.
        contentTop_ = y_;
    }

    void finishPage() {
        if (!report_.pageFooter) {
            if (report_.page.growing) page().height = y_ + report_.page.bottom;
            return;
        }
        // The page can end in the middle of a group footer, so the earlier scope must return for
        // that footer to be prepared again.
        const Scope saved = scope_;
        scope_ = Scope::Page;
        const double top = report_.page.growing ? y_ : report_.page.height - report_.page.bottom - footerHeight();
        Prepared footer = prepare(*report_.pageFooter, top);
        scope_ = saved;
        append(footer);
        if (report_.page.growing) page().height = top + footer.height + report_.page.bottom;
    }

    void append(Prepared& band) {
        auto& items = page().items;
        items.insert(items.end(), std::make_move_iterator(band.items.begin()),
                     std::make_move_iterator(band.items.end()));
    }

    void placeFixed(const Band& band) {
        Prepared prepared = prepare(band, y_);
        append(prepared);
        y_ += prepared.height;
    }

    // Places a band below the last one, starting a new page when it does not fit.
    bool placeFlowing(const Band& band) {
        endColumnLine();
        if (band.visible && !isTrue(evaluate(*band.visible, *this))) return false;
        Prepared prepared = prepare(band, y_);
        if (!fits(prepared.height)) {
            newPage();
            // Prepared again, because positions and the page number have changed; the first result
            // only served to learn the height.
            prepared = prepare(band, y_);
        }
        append(prepared);
        y_ += prepared.height;
        return true;
    }

    void placeBlock(const DataBlock& block) {
        Cursor& cursor = cursorOf(block.dataset);
        const int total = cursor.set->rowCount();
        // A limit of 0 or less means all rows; a limit of 10 on 7 rows gives 7. The value stays
        // after the block, so the summary's aggregates keep to the same rows.
        cursor.used = block.limit > 0 ? std::min(block.limit, total) : total;
        block_ = &block;
        // Off until the header has been placed, so a page started by the header itself does not
        // print it twice.
        columnHeaderShown_ = false;
        if (block.columnHeader && cursor.used > 0) keepWithFirstRow(block.columnHeader->height, block);
        if (block.columnHeader) placeFlowing(*block.columnHeader);
        columnHeaderShown_ = true;

        std::vector<int> keyFields;
        for (const Group& group : block.groups) {
            const int index = cursor.set->fieldIndex(group.field);
            if (index < 0)
                throw ReportError(QStringLiteral("El campo \"%1\" no existe en el conjunto de datos \"%2\".")
                                      .arg(group.field, block.dataset));
            keyFields.push_back(index);
        }
        std::vector<int> groupStart(block.groups.size(), 0);
        const int groups = static_cast<int>(block.groups.size());
        for (int row = 0; row < cursor.used; ++row) {
            // The outermost level whose key differs from the row before, or groups when none does.
            // With groups client and day, a new day gives 1 and a new client gives 0, which
            // restarts the day as well. Row 0 opens each level.
            int changed = groups;
            for (int level = 0; level < groups && changed == groups; ++level)
                if (row == 0 ||
                    cursor.set->value(row, keyFields[level]) != cursor.set->value(row - 1, keyFields[level]))
                    changed = level;
            // The old groups close before the cursor moves on to this row, since their footers
            // read the last row of the group.
            if (row > 0) closeGroups(block, cursor, groupStart, changed, row);
            cursor.row = row;
            line_ = row + 1;
            double headers = 0;
            for (int level = changed; level < groups; ++level)
                if (block.groups[level].header) headers += block.groups[level].header->height;
            if (headers > 0) keepWithFirstRow(headers, block);
            for (int level = changed; level < groups; ++level) {
                groupStart[level] = row;
                if (block.groups[level].header) placeFlowing(*block.groups[level].header);
            }
            if (block.columns > 1 ? placeAcross(block.row, block.columns) : placeFlowing(block.row)) {
                // Recorded after placing, because placing may start a new page and clear the
                // ranges. Rows 10 to 14 on one page become 10 and 15.
                RowRange& onPage = pageRows_[block.dataset.toLower()];
                if (onPage.end == onPage.begin) onPage.begin = row;
                onPage.end = row + 1;
            }
        }
        endColumnLine();
        // The last groups have no following row to close them. Without rows the call is skipped,
        // as the cursor would go to row -1.
        if (cursor.used > 0) closeGroups(block, cursor, groupStart, 0, cursor.used);
        cursor.row = 0;
        block_ = nullptr;
    }

    // A row of a block in columns: rows go across the page, then down, each
    // column as wide as the printable width over the number of columns.
    bool placeAcross(const Band& band, int columns) {
        if (band.visible && !isTrue(evaluate(*band.visible, *this))) return false;
        // Only the first cell of a line may start a page; a later one would be torn from its
        // neighbours.
        if (column_ == 0 && !fits(band.height)) newPage();
        // A page 210 wide with side margins of 10 and two columns gives 95 each, so the second
        // cell is shifted by 95.
        const double width = (report_.page.width - report_.page.left - report_.page.right) / columns;
        Prepared prepared = prepare(band, y_, column_ * width);
        append(prepared);
        lineHeight_ = std::max(lineHeight_, prepared.height);
        if (++column_ == columns) endColumnLine();
        return true;
    }

    // Moves below a line of columns that is still open.
    void endColumnLine() {
        if (column_ == 0) return;
        y_ += lineHeight_;
        column_ = 0;
        lineHeight_ = 0;
    }

    // A header never ends a page: it goes to the next one with the row it heads.
    void keepWithFirstRow(double headerHeight, const DataBlock& block) {
        endColumnLine();
        if (!fits(headerHeight + block.row.height)) newPage();
    }

    // Footers of the groups from the innermost down to `level`, which end before `end`.
    void closeGroups(const DataBlock& block, Cursor& cursor, const std::vector<int>& groupStart, int level, int end) {
        cursor.row = end - 1;
        for (int inner = static_cast<int>(block.groups.size()) - 1; inner >= level; --inner) {
            if (!block.groups[inner].footer) continue;
            scope_ = Scope::Group;
            groupRange_ = {groupStart[inner], end};
            placeFlowing(*block.groups[inner].footer);
            scope_ = Scope::Whole;
        }
    }

    // Builds a band's items at the given position without touching the page, so a caller can drop
    // the result and prepare the band elsewhere.
    Prepared prepare(const Band& band, double top, double shift = 0) {
        Prepared prepared;
        prepared.height = band.height;
        const double left = report_.page.left + shift;
        for (const ReportObject& object : band.objects) {
            if (object.visible && !isTrue(evaluate(*object.visible, *this))) continue;
            const QRectF rect(left + object.x, top + object.y, object.width, object.height);
            switch (object.kind) {
            case ReportObject::Kind::Text: {
                TextItem item{rect,        object.content.evaluate(*this, object.format),
                              object.font, object.align,
                              object.grow, object.border};
                if (object.grow)
                    item.rect.setHeight(std::max(object.height, wrappedHeight(object.font, object.width, item.text)));
                // The band grows to the lowest text: one at 2 that wraps to 14 high makes a band
                // of 5 become 16. Other objects keep their positions.
                prepared.height = std::max(prepared.height, object.y + item.rect.height());
                prepared.items.emplace_back(std::move(item));
                break;
            }
            case ReportObject::Kind::Line:
                prepared.items.emplace_back(LineItem{QPointF(left + object.x, top + object.y),
                                                     QPointF(left + object.x2, top + object.y2), object.lineWidth});
                break;
            case ReportObject::Kind::Rect:
                prepared.items.emplace_back(RectItem{rect, object.lineWidth, object.fill});
                break;
            case ReportObject::Kind::Picture:
                if (QImage image = pictureOf(object); !image.isNull())
                    prepared.items.emplace_back(ImageItem{fitted(rect, image.size()), std::move(image)});
                break;
            case ReportObject::Kind::Barcode: {
                BarcodeItem item{rect, object.barcode, object.content.evaluate(*this), {}};
                double aspect = 1;
                item.modules = encodeBarcode(object.barcode, item.data, aspect);
                if (object.barcode == BarcodeType::Qr) {
                    // A QR code is square: in a box of 30 by 20 it takes 20 by 20 from the
                    // top-left corner.
                    const double side = std::min(rect.width(), rect.height());
                    item.rect.setSize(QSizeF(side, side));
                }
                prepared.items.emplace_back(std::move(item));
                break;
            }
            }
        }
        return prepared;
    }

    // The largest rect of the image's proportions inside `box`, at its top-left.
    static QRectF fitted(const QRectF& box, const QSize& size) {
        // An image of 200 by 50 in a box of 40 by 20 has the ratios 0.2 and 0.4; the smaller gives
        // 40 by 10.
        const double scale = std::min(box.width() / size.width(), box.height() / size.height());
        return QRectF(box.topLeft(), QSizeF(size.width() * scale, size.height() * scale));
    }

    // A fixed file wins over the content. The content may be an image, encoded image bytes or a
    // path, tested in that order.
    QImage pictureOf(const ReportObject& object) {
        if (!object.file.isEmpty()) return imageFile(object.file);
        const QVariant value = object.content.value(*this);
        if (value.typeId() == QMetaType::QImage) return value.value<QImage>();
        if (value.typeId() == QMetaType::QByteArray) return QImage::fromData(value.toByteArray());
        const QString path = value.toString();
        return path.isEmpty() ? QImage() : imageFile(path);
    }

    QImage imageFile(const QString& path) {
        const QString full = QDir(baseFolder_).filePath(path);
        auto found = images_.constFind(full);
        // A file that fails to load is cached as a null image too, so it is tried once per run.
        if (found == images_.constEnd()) found = images_.insert(full, QImage(full));
        return found.value();
    }

    void fillPageCount() {
        const QString count = QString::number(document_.pages.size());
        for (Page& each : document_.pages)
            for (Item& item : each.items)
                if (auto* text = std::get_if<TextItem>(&item); text && text->text.contains(kTotalPagesMark))
                    text->text.replace(kTotalPagesMark, count);
    }

    const Template& report_;
    const ReportData& data_;
    QString baseFolder_;
    Document document_;
    std::unordered_map<QString, Cursor> cursors_;  // references stay valid as it grows
    QHash<QString, RowRange> pageRows_;
    QHash<QString, QImage> images_;
    // Set only while placeBlock runs.
    const DataBlock* block_ = nullptr;
    bool columnHeaderShown_ = false;
    Scope scope_ = Scope::Whole;
    RowRange groupRange_;
    int pageNumber_ = 0;
    int line_ = 0;
    int column_ = 0;         // next column of a block in columns
    double lineHeight_ = 0;  // tallest row of the open line of columns
    // Top of the next band on the current page.
    double y_ = 0;
    double contentTop_ = 0;
};

}  // namespace

Document layoutReport(const Template& report, const ReportData& data, const QString& baseFolder) {
    return LayoutRun(report, data, baseFolder).run();
}

}  // namespace morva::report
