/*
 * Drives the e-wallet settings window, leaving storage to WalletSettings. Opening it fills the
 * layout boxes from the settings in memory and the grid from the families, and showEvent refreshes
 * the totals. The switch and the percentages are stored as soon as they change, while the four
 * layout boxes wait for BitBtn1Click and can be put back by BitBtn2Click. families_ mirrors the
 * grid row for row, which lets storePercent find the family and restore its last stored value.
 * BitBtn3Click backs up the database and empties the wallets in the background.
 */
#include "pos/aftersales/wallet/MonederoElectronico.h"

#include <QSignalBlocker>

#include "common/MexicanFormat.h"
#include "pos/aftersales/StoreErrors.h"
#include "pos/aftersales/wallet/WalletTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "schema/Backup.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

namespace t = wallet_text;

// Up to 15 significant digits and no padding zeros: 12.5 gives "12.5" and 10 gives "10".
QString plain(double value) { return QString::number(value, 'g', 15); }

}  // namespace

TFrmMonederoElectronico::TFrmMonederoElectronico(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), settings_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmMonederoElectronico"));
    ChkActivado->setChecked(ctx.conf().MonAct == 1);
    Box->setEnabled(ChkActivado->isChecked());
    BitBtn2Click();
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] { families_ = settings_.families(); });
    DBGrid1->setRowCount(families_.size());
    for (int r = 0; r < families_.size(); ++r) {
        auto* name = new QTableWidgetItem(families_[r].Nombre);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(r, 0, name);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(plain(families_[r].PorcentajeMonedero)));
    }
    connect(ChkActivado, &QCheckBox::clicked, this, &TFrmMonederoElectronico::ChkActivadoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmMonederoElectronico::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmMonederoElectronico::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmMonederoElectronico::BitBtn3Click);
    // Connected after the grid is filled, so that filling it cannot be taken for typing and stored
    // again.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFrmMonederoElectronico::storePercent);
}

void TFrmMonederoElectronico::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showStats();
}

void TFrmMonederoElectronico::showStats() {
    WalletStats s;
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] { s = settings_.stats(); });
    LblTotal->setText(QString::fromStdString(mx::money(s.total)));
    LblCuantos->setText(QString::number(s.count));
}

void TFrmMonederoElectronico::ChkActivadoClick() {
    const bool on = ChkActivado->isChecked();
    Box->setEnabled(on);
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] { settings_.setActive(on); });
}

void TFrmMonederoElectronico::BitBtn1Click() {
    bool saved = false;
    // `saved` stays false when a length or the position is not a whole number; a store error is a
    // separate case, already shown by the time this returns.
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            saved = settings_.saveLayout({TxtLonCod->text(), TxtLonIde->text(), TxtPosIde->text(), TxtIde->text()});
        }))
        return;
    ctx_.messages().show(saved ? t::kDatosGuardados : t::kNoEsEntero);
}

void TFrmMonederoElectronico::BitBtn2Click() {
    const CardLayout l = settings_.layout();
    TxtLonCod->setText(l.MonLonCod);
    TxtLonIde->setText(l.MonLonIde);
    TxtPosIde->setText(l.MonPosIde);
    TxtIde->setText(l.MonIde);
}

void TFrmMonederoElectronico::storePercent(QTableWidgetItem* item) {
    const int row = item->row();
    if (item->column() != 1 || row < 0 || row >= families_.size()) return;
    bool ok = false;
    const double percent = item->text().trimmed().toDouble(&ok);
    if (ok && storedOrShown(ctx_.messages(), t::kErrorBase,
                            [&] { settings_.setFamilyPercent(families_[row].Id, percent); })) {
        families_[row].PorcentajeMonedero = percent;
        return;
    }
    // Without the block, setText would emit itemChanged and come back into this method.
    const QSignalBlocker restoring(DBGrid1);
    item->setText(plain(families_[row].PorcentajeMonedero));
}

void TFrmMonederoElectronico::BitBtn3Click() {
    if (!ctx_.messages().confirm(t::kAtencion)) return;
    if (!ctx_.messages().confirm(t::kEnVerdad)) return;
    if (!ctx_.messages().confirm(t::kSegunda)) return;
    // A Qt database connection belongs to the thread that opened it, so the background work is
    // given the settings and opens its own.
    const db::ConnectionSettings where = ctx_.cnn().settings();
    const QString backup = db::deletionBackupPath(ctx_.cnn(), ctx_.session().companyFilesFolder(), ctx_.clock().now());
    bool backedUp = false;
    try {
        core::runInBackground(t::kReseteando, this, [&] { resetWallets(where, backup, backedUp); });
    } catch (const db::DbError& e) {
        // Tells the failures apart: false means the copy was never completed and the deletion was
        // not reached, true means the copy exists and the deletion failed.
        ctx_.messages().showWithDetail(backedUp ? t::kErrorReset : t::kSinRespaldo, e.message(),
                                       core::MessageKind::Error);
        return;
    }
    ctx_.messages().show(t::kReseteados);
    showStats();
}

}  // namespace morva::aftersales
