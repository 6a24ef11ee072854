/*
 * Shows rows with tick boxes and reports the ticked ones by id or by name. The ids live in a list
 * beside the widget's items, matched by position alone, so code that adds, removes or reorders
 * rows must change both. The box below copies its state to the rows; ticking a row does not change
 * the box.
 */
#include "pos/reports/CheckList.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "schema/Database.h"

namespace morva::reports {

CheckList::CheckList(const QString& listName, const QString& allName, const QString& allCaption, QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), all_(new QCheckBox(allCaption, this)) {
    list_->setObjectName(listName);
    all_->setObjectName(allName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    layout->addWidget(all_);
    connect(all_, &QCheckBox::toggled, this, &CheckList::checkAll);
}

void CheckList::fill(const QList<domain::Choice>& rows) {
    list_->clear();
    ids_.clear();
    for (const domain::Choice& row : rows) {
        // Building the item with the list as parent appends it, which keeps it level with the id
        // added below.
        auto* item = new QListWidgetItem(row.name, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        ids_ << row.id;
    }
}

QList<int> CheckList::checkedIds() const {
    QList<int> checked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) checked << ids_[i];
    return checked;
}

void CheckList::insertFirst(int id, const QString& name) {
    auto* item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Row and id both go to the front, moving the others down by one. This has to come after fill,
    // which empties the list.
    list_->insertItem(0, item);
    ids_.prepend(id);
}

QStringList CheckList::checkedNames() const {
    QStringList checked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) checked << list_->item(i)->text();
    return checked;
}

void CheckList::checkAll(bool checked) {
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace morva::reports
