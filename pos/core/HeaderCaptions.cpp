#include "pos/core/HeaderCaptions.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>

namespace morva::core {
namespace {

// The header's room for a caption: the text's widest line and the margins
// the style keeps on both sides.
int sectionNeeds(const QHeaderView& header, const QString& caption) {
    int widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = qMax(widest, header.fontMetrics().horizontalAdvance(line));
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

// The model whose captions a followed header is watched on.
const char* const kFollowed = "morvaHeaderCaptionsModel";

}  // namespace

HeaderCaptions::HeaderCaptions(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

void HeaderCaptions::widen(QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal) return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0 ||
            header.sectionResizeMode(section) != QHeaderView::Interactive)
            continue;
        const int needs = sectionNeeds(header, model->headerData(section, Qt::Horizontal).toString());
        if (header.sectionSize(section) < needs) header.resizeSection(section, needs);
    }
}

bool HeaderCaptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* header = qobject_cast<QHeaderView*>(watched); header && header->orientation() == Qt::Horizontal)
            follow(*header);
    return false;
}

void HeaderCaptions::follow(QHeaderView& header) {
    widen(header);
    // A screen that fills, renames or replaces its columns later widens them
    // again; a grid given another model is followed on that one.
    const QPointer<QHeaderView> watched(&header);
    const auto again = [this, watched] {
        if (watched) follow(*watched);
    };
    if (!header.property(kFollowed).isValid()) {
        header.setProperty(kFollowed, QVariant::fromValue<QObject*>(nullptr));
        connect(&header, &QHeaderView::sectionCountChanged, this, again);
    }
    QAbstractItemModel* model = header.model();
    if (!model || header.property(kFollowed).value<QObject*>() == model) return;
    header.setProperty(kFollowed, QVariant::fromValue<QObject*>(model));
    connect(model, &QAbstractItemModel::headerDataChanged, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
}

}  // namespace morva::core
