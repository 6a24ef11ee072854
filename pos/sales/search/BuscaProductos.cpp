/*
 * Drives the product search dialog: the boxes and the caller's settings are turned into a query
 * maker, which the results model runs, and the grid fills as the model's signals arrive. Typing in
 * the name or extra-information box waits for a pause, while choosing a family or pressing Enter
 * in the code box searches at once. showFor must store the request first, because both the scope
 * of a search and the way a pick is returned depend on it. Text and code searches exclude each
 * other, so starting a text search empties the code box.
 */
#include "pos/sales/search/BuscaProductos.h"

#include <QKeyEvent>
#include <QLocale>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/Settings.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

using Col = ProductResultsModel::Column;

// The permission module that shows each optional column.
constexpr std::pair<int, int> kColumnModules[] = {
    {Col::ResPrecio2, 146}, {Col::ResPrecio3, 147}, {Col::ResPrecio4, 148}, {Col::ResPrecio5, 149}, {Col::ResExs, 159}};

// The English locale groups digits with commas: 12345 becomes "12,345".
QString thousands(qint64 n) { return QLocale(QLocale::English).toString(n); }

}  // namespace

TFrmBuscaProductos::TFrmBuscaProductos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    for (QWidget* box : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                         static_cast<QWidget*>(DBGrid1)})
        box->installEventFilter(this);
    DBGrid1->setModel(&results_);
    // As a single shot, the timer is restarted by each keystroke, so a word typed without a pause
    // of 250 ms causes one search, not one per letter.
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, &TFrmBuscaProductos::searchText);
    const auto typed = [this] {
        Edit2->clear();
        typingPause_.start();
    };
    connect(Edit1, &QLineEdit::textEdited, this, typed);
    connect(Edit3, &QLineEdit::textEdited, this, typed);
    connect(LstFamilias, &QComboBox::activated, this, &TFrmBuscaProductos::searchText);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmBuscaProductos::pick);
    // resultsShown follows the first page even when it is empty, and a failure emits it as well,
    // so a listener waiting for the end of a search is released in these cases too.
    connect(&results_, &ProductResultsModel::firstPageShown, this, [this] {
        if (results_.rowCount() > 0) DBGrid1->setCurrentIndex(results_.index(0, 0));
        emit resultsShown();
    });
    connect(&results_, &ProductResultsModel::countReady, this, &TFrmBuscaProductos::showCount);
    connect(&results_, &ProductResultsModel::failed, this, [this](const QString& message) {
        LblCoincidencias->clear();
        ctx_.messages().show(message, core::MessageKind::Error);
        emit resultsShown();
    });
}

void TFrmBuscaProductos::showFor(const core::PickRequest& request) {
    request_ = request;
    showColumnsByPermission();
    fillFamilies();
    open();
    Edit1->setFocus();
}

// Starts from the configured tax rate and lets the sales screen override it with its cart's rate,
// so listed prices agree with that sale. The warehouse is set only when the sales screen has its
// warehouse box checked; otherwise the scope keeps its default. The caller code is tested as well
// as the type, because the same screen could ask for another kind of search.
ProductSearchScope TFrmBuscaProductos::scope() const {
    ProductSearchScope s;
    s.callerCode = request_.callerCode();
    s.ivaPercent = ctx_.conf().ConfIVA;
    s.barcodeFirst = ctx_.conf().ConfBarrasPrioritario != 0;
    if (auto* ventas = qobject_cast<TFrmVentas*>(request_.caller());
        ventas && s.callerCode == core::search_caller::kSalesProducts) {
        s.ivaPercent = ventas->cart().IVAConf;
        if (ventas->ChkAlmacen->isChecked()) s.warehouse = ventas->CmbAlmacen->currentData().toLongLong();
    }
    return s;
}

// IndiceFAmilias and the combo box must grow in step, since searchText turns a list position into
// a family id through it. Position 0 is "--" with id 0, which byText takes as no family filter.
// Filling the list doesn't emit activated, so no search starts here.
void TFrmBuscaProductos::fillFamilies() {
    LstFamilias->clear();
    IndiceFAmilias = {0};
    LstFamilias->addItem(QStringLiteral("--"));
    for (const domain::Choice& family : domain::ChoiceLists(ctx_.cnn()).families()) {
        IndiceFAmilias.append(family.id);
        LstFamilias->addItem(family.name);
    }
    LstFamilias->setCurrentIndex(0);
}

void TFrmBuscaProductos::showColumnsByPermission() {
    core::Permissions permissions(ctx_);
    for (auto [column, module] : kColumnModules) DBGrid1->setColumnHidden(column, !permissions.Activado(module));
}

void TFrmBuscaProductos::search(ProductSearchRunner::MakeQuery make) {
    // The waiting text stays until showCount replaces it or a failure clears the label.
    LblCoincidencias->setText(QStringLiteral("Buscando..."));
    results_.search(ctx_.cnn().settings(), std::move(make));
}

// Stopping the timer keeps a direct call, such as a family choice, from being followed by a
// second, identical search. The lambda holds copies of the texts and scope because it runs off the
// screen's thread, when the boxes may already have changed.
void TFrmBuscaProductos::searchText() {
    typingPause_.stop();
    Edit2->clear();
    const TextSearch text{Edit1->text(), IndiceFAmilias.value(LstFamilias->currentIndex()), Edit3->text()};
    search([text, scope = scope()](ProductSearch& products) { return products.byText(text, scope); });
}

// A pending text search is cancelled first; otherwise it would fire after this one, empty the code
// box and replace the rows. The warehouse is dropped, so the stock shown is the product's own
// figure.
void TFrmBuscaProductos::searchCode() {
    typingPause_.stop();
    ProductSearchScope s = scope();
    s.warehouse = 0;
    search([code = Edit2->text(), s](ProductSearch& products) { return products.byCode(code, s); });
    // Leaves the code selected, so the next one typed or scanned overwrites it.
    Edit2->selectAll();
}

void TFrmBuscaProductos::showCount(qint64 count, bool atLeast) {
    if (atLeast)
        LblCoincidencias->setText(
            QStringLiteral("Primeros %1 productos; escribe 3 letras o más para verlos todos").arg(thousands(count)));
    else
        LblCoincidencias->setText(count == 1 ? QStringLiteral("1 producto")
                                             : QStringLiteral("%1 productos").arg(thousands(count)));
}

// With fewer than two rows selected the current row is used, and idAt returns 0 for no row, which
// adds no id. With several selected, their ids are sent together in one pick.
void TFrmBuscaProductos::pick() {
    QStringList ids;
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.size() < 2) {
        if (const qint64 id = results_.idAt(DBGrid1->currentIndex().row())) ids << QString::number(id);
    } else {
        for (const QModelIndex& row : selected) ids << QString::number(results_.idAt(row.row()));
    }
    if (ids.isEmpty()) return;
    // The look-up of SAT product keys only consults the list.
    if (request_.callerCode() == core::search_caller::kSatKeys) return;
    close();
    request_.handBack({core::Pick::Kind::Product, ids});
}

bool TFrmBuscaProductos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == DBGrid1) {
        if (!enter) return false;
        pick();
        return true;
    }
    if (key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    // Enter searches only from the code box; from the other boxes it passes on to the normal
    // handling.
    if (watched == Edit2 && enter) {
        searchCode();
        return true;
    }
    return false;
}

}  // namespace morva::sales
