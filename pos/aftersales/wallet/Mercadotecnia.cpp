/*
 * Runs a settings window with a grid of media names kept in tbl_app_mercadotecnia and a tick box
 * kept as a setting. ids_ runs parallel to the grid's rows and links each to its database Id, so
 * the two must change together. Edits reach the database through itemChanged, and code that fills
 * the grid blocks that signal first so its own writes are not taken for typing. Database work goes
 * through storedOrShown, whose result tells whether it succeeded.
 */
#include "pos/aftersales/wallet/Mercadotecnia.h"

#include <QSignalBlocker>

#include "pos/aftersales/StoreErrors.h"
#include "pos/aftersales/wallet/WalletTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/KeyedRows.h"

namespace morva::aftersales {

namespace {

namespace t = wallet_text;

constexpr int kForzarRow = 132;

db::KeyedRows media(db::Database& db) { return {db, QStringLiteral("tbl_app_mercadotecnia"), {}}; }

}  // namespace

TFrmMercadotecnia::TFrmMercadotecnia(core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmMercadotecnia"));
    ChkForzar->setChecked(ctx.conf().ConfForzarMerca == 1);
    showMedia();
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmMercadotecnia::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmMercadotecnia::BitBtn2Click);
    connect(ChkForzar, &QCheckBox::clicked, this, &TFrmMercadotecnia::ChkForzarClick);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFrmMercadotecnia::storeRow);
}

void TFrmMercadotecnia::showMedia() {
    const QSignalBlocker filling(DBGrid1);
    ids_.clear();
    DBGrid1->setRowCount(0);
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
        // The Id comes first in each row although only Nombre is asked for, hence value(0) and
        // value(1) below.
        for (const QVariantList& medium : media(ctx_.cnn()).select({QStringLiteral("Nombre")}, {}, {}, "Id")) {
            ids_ << medium.value(0).toInt();
            DBGrid1->setRowCount(ids_.size());
            DBGrid1->setItem(ids_.size() - 1, 0, new QTableWidgetItem(medium.value(1).toString()));
        }
    });
}

void TFrmMercadotecnia::BitBtn1Click() {
    if (ids_.contains(0)) return;  // one new row at a time
    const QSignalBlocker adding(DBGrid1);
    ids_ << 0;
    DBGrid1->setRowCount(ids_.size());
    DBGrid1->setItem(ids_.size() - 1, 0, new QTableWidgetItem());
    DBGrid1->setCurrentCell(ids_.size() - 1, 0);
    DBGrid1->editItem(DBGrid1->item(ids_.size() - 1, 0));
}

void TFrmMercadotecnia::storeRow(QTableWidgetItem* item) {
    const int row = item->row();
    if (row < 0 || row >= ids_.size()) return;
    const QString nombre = item->text();
    // A blank name leaves the new row waiting with id 0. A failed insert does too, so the next
    // edit tries the insert again.
    if (ids_[row] == 0) {
        if (nombre.trimmed().isEmpty()) return;
        storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            ids_[row] = static_cast<int>(media(ctx_.cnn()).insert({{QStringLiteral("Nombre"), nombre}}));
        });
        return;
    }
    // A rename that fails reloads the grid, which puts the stored name back in place of the typed
    // one.
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            media(ctx_.cnn()).update(ids_[row], {{QStringLiteral("Nombre"), nombre}});
        }))
        showMedia();
}

void TFrmMercadotecnia::BitBtn2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= ids_.size()) return;
    if (!ctx_.messages().confirm(t::kBorrarMedio)) return;
    // A row still at 0 has nothing in the table; the reload alone makes it vanish.
    if (ids_[row] != 0) storedOrShown(ctx_.messages(), t::kErrorBase, [&] { media(ctx_.cnn()).remove(ids_[row]); });
    showMedia();
}

void TFrmMercadotecnia::ChkForzarClick() {
    const bool on = ChkForzar->isChecked();
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            core::storeSetting(ctx_.cnn(), kForzarRow, on ? QStringLiteral("1") : QStringLiteral("0"));
        }))
        return;
    // Reached only after the setting was stored, so a failed write leaves the value in memory as
    // it was.
    ctx_.conf().ConfForzarMerca = on ? 1 : 0;
}

}  // namespace morva::aftersales
