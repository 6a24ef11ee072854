/*
 * Runs the quick catalogue window: two search boxes, a sortable grid and a button that opens the
 * stock of the current product by warehouse. The model reads and holds the rows; the window
 * supplies the callback that writes an edited row, so a database failure becomes a message here
 * and a refusal there. Closing the window calls SaveMercancias.
 */
#include "pos/goods/stock/QuickPRod.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/goods/ExistenciasAlmacenes.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/QuickProductSave.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

TFrmQuickPRod::TFrmQuickPRod(core::AppContext& ctx) : ctx_(ctx), model_(new QuickProductModel(ctx.cnn(), this)) {
    setupUi(this);
    model_->store = [this](const QuickRow& before, const QuickRow& after) {
        try {
            // The stamp is taken at each edit, so the logged time is that of the edit and not of
            // opening the window.
            storeQuickRow(ctx_.cnn(), before, after, MoveStamp::of(ctx_));
            return true;
        } catch (const db::DbError& error) {
            ctx_.messages().show(stock_texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
            // False makes setData keep the old row, so the grid does not show a value that failed
            // to store.
            return false;
        }
    };
    DBGrid1->setModel(model_);
    DBGrid1->installEventFilter(this);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, model_, &QuickProductModel::sortByColumn);
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        // Typing in one box empties the other. clear() does not emit textEdited, so this starts no
        // second search.
        if (!Edit1->text().isEmpty()) Edit2->clear();
        Buscar();
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this] {
        if (!Edit2->text().isEmpty()) Edit1->clear();
        Buscar();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmQuickPRod::existenciaEnAlmacenes);
    model_->showAll();
}

void TFrmQuickPRod::Buscar() {
    if (!Edit1->text().isEmpty()) model_->searchCode(Edit1->text());
    else if (!Edit2->text().isEmpty()) model_->searchName(Edit2->text());
    else model_->showAll();
}

void TFrmQuickPRod::existenciaEnAlmacenes() {
    // With no current cell the row is -1, for which idAt returns 0 and nothing opens.
    const qint64 producto = model_->idAt(DBGrid1->currentIndex().row());
    if (producto == 0 || !ctx_.mainWindow()) return;
    auto* window = new TFrmExistenciasAlmacenes(ctx_, producto, false);
    ctx_.mainWindow()->openWidget(window);
}

bool TFrmQuickPRod::eventFilter(QObject* watched, QEvent* event) {
    // Enter stores the cell being edited and moves to the next row.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const QModelIndex at = DBGrid1->currentIndex();
            // rowCount() counts the rows loaded so far; on the last of them the selection stays
            // where it is.
            if (at.isValid() && at.row() + 1 < model_->rowCount())
                DBGrid1->setCurrentIndex(model_->index(at.row() + 1, at.column()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmQuickPRod::closeEvent(QCloseEvent* event) {
    try {
        core::SessionRoutines(ctx_).SaveMercancias();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Accepted even after a failure, so an error in saving does not keep the window open.
    event->accept();
}

}  // namespace morva::goods
