#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "pos/goods/stock/ui_HistoryLists.h"

class QSqlQuery;

namespace morva::goods {

// The history windows of the stock screens: documents above (the first
// column is the document's Id), the lines of the selected one below, read
// only, and one action button.
class HistoryLists : public QWidget, public Ui::HistoryLists {
    Q_OBJECT
public:
    HistoryLists(const QString& action, const QStringList& documentTitles, QStringList lineTitles,
                 QWidget* parent = nullptr);

    std::function<QSqlQuery()> documents;
    std::function<QSqlQuery(qint64 id)> linesOf;

    void reload();
    // The selected document's Id; 0 for none.
    qint64 selectedId() const;

private:
    void showLines();

    QStringList lineTitles_;
};

}  // namespace morva::goods
