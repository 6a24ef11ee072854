/*
 * Runs the mass mailing window. A click on send collects mailboxes and recipients on the window's
 * thread, asks twice, and starts a worker thread that runs a MassMailing. Progress lines and the
 * final result come back as queued calls, so widgets are touched only on the window's thread. The
 * joinable state of worker_ doubles as the busy flag: it is set by starting the thread and cleared
 * by the join in finish. stop_ is the atomic flag by which the destructor asks the worker to end.
 */
#include "pos/aftersales/mail/CorreoMasivo.h"

#include <QPointer>
#include <QSqlQuery>

#include "common/IniFile.h"
#include "pos/aftersales/mail/CorreosCorreoMasivo.h"
#include "pos/aftersales/mail/MailTexts.h"
#include "pos/aftersales/mail/MailboxStore.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

namespace t = mail_text;

// Trusted CAs of the mail servers: [Correo] CA of Instalacion.ini, as the
// invoice e-mail reads it; empty: the system's.
std::string mailCaFile(core::AppContext& ctx) {
    IniFile file(ctx.installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    return file.readString("Correo", "CA");
}

}  // namespace

TFrmCorreoMasivo::TFrmCorreoMasivo(core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmCorreoMasivo"));
    Pb->hide();
    Memo2->hide();
    // A failed read is shown and the window still opens, with no categories to pick.
    try {
        for (const domain::Choice& category : domain::ChoiceLists(ctx.cnn()).customerCategories())
            CmbCategoria->addItem(category.name, category.id);
    } catch (const db::DbError& e) {
        ctx.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
    // Filling an empty combo box selects its first item. Resetting the index makes a missing
    // choice visible to BtnEnviarClick as an index below 0.
    CmbCategoria->setCurrentIndex(-1);
    connect(ChkTodos, &QCheckBox::toggled, CmbCategoria, [this](bool on) { CmbCategoria->setEnabled(!on); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCorreoMasivo::BitBtn2Click);
    connect(BtnEnviar, &QPushButton::clicked, this, &TFrmCorreoMasivo::BtnEnviarClick);
}

// Destroying a joinable std::thread ends the program, so the join is required, and the worker also
// reads stop_ by reference. The wait lasts until the worker next checks the flag, which can take
// as long as the message being sent.
TFrmCorreoMasivo::~TFrmCorreoMasivo() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void TFrmCorreoMasivo::BitBtn2Click() {
    TFrmCorreosCorreoMasivo dialog(ctx_, this);
    dialog.exec();
}

QList<MailRecipient> TFrmCorreoMasivo::recipients(bool prueba) const {
    QList<MailRecipient> out;
    if (prueba) {
        // A test address has no customer name, so the address fills both fields.
        for (const QString& correo : MailboxStore(ctx_.cnn(), ctx_.installation().secrets()).testAddresses())
            out.append({correo, correo});
        return out;
    }
    // An empty optional means customers of all categories; otherwise the combo's item data holds
    // the category id.
    const std::optional<int> categoria = ChkTodos->isChecked()
                                             ? std::nullopt
                                             : std::optional<int>(CmbCategoria->currentData().toInt());
    for (const domain::CustomerMail& customer : domain::CustomerRows(ctx_.cnn()).withMail(categoria))
        out.append({customer.Nombre, customer.Correo});
    return out;
}

void TFrmCorreoMasivo::BtnEnviarClick() {
    // Also turns away a click made after the worker has ended but before finish has joined it;
    // assigning to a joinable std::thread would end the program.
    if (sending()) return;
    const bool prueba = ChkPrueba->isChecked();
    if (!prueba && !ChkTodos->isChecked() && CmbCategoria->currentIndex() < 0) {
        ctx_.messages().show(t::kSinDestino);
        return;
    }
    QList<SenderMailbox> senders;
    QList<MailRecipient> list;
    // Both lists are read here, before the thread starts, so the worker does not have to query the
    // database.
    try {
        senders = MailboxStore(ctx_.cnn(), ctx_.installation().secrets()).senders();
        list = recipients(prueba);
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
        return;
    }
    // Counts recipients, not addresses: a customer with two addresses separated by a comma counts
    // once.
    const int n = static_cast<int>(list.size());
    if (!ctx_.messages().confirm(t::primeraConfirmacion(n)) || !ctx_.messages().confirm(t::segundaConfirmacion(n)))
        return;
    Pb->setMaximum(n);
    Pb->setValue(0);
    Pb->show();
    Memo2->clear();
    BtnEnviar->setEnabled(false);
    // Must be reset before the thread starts, since the worker receives a reference to this flag.
    stop_ = false;
    // The texts are read out of the widgets now because the worker may not touch them. The shared
    // pointer lets the thread's function own the mailing for as long as it runs.
    auto mailing = std::make_shared<MassMailing>(
        std::move(senders), std::move(list), !prueba,
        MailContent{TxtTitulo->text(), Memo1->toPlainText(), RbHtml->isChecked()}, mailCaFile(ctx_));
    QPointer<TFrmCorreoMasivo> self(this);
    worker_ = std::thread([this, self, mailing] {
        MassMailEnd end;
        std::exception_ptr failure;
        try {
            end = mailing->run(
                [self](const QString& line, int handled) {
                    // The call is queued to the window's thread, and Qt drops it if the window is
                    // destroyed before it is delivered.
                    QMetaObject::invokeMethod(
                        self,
                        [self, line, handled] {
                            if (!self) return;
                            self->Memo2->appendPlainText(line);
                            self->Memo2->show();
                            // handled counts attempts and can pass the maximum, as a change of
                            // mailbox may repeat three recipients. With 10 recipients and one such
                            // repeat it reaches 13, and the bar stays at 10.
                            self->Pb->setValue(qMin(handled, self->Pb->maximum()));
                        },
                        Qt::QueuedConnection);
                },
                stop_);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried to
            // finish instead.
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            self,
            [self, end, failure] {
                if (self) self->finish(end, failure);
            },
            Qt::QueuedConnection);
    });
}

void TFrmCorreoMasivo::finish(const MassMailEnd& end, const std::exception_ptr& failure) {
    // Posting this call is the worker's last act, so the join hardly waits. From here on sending()
    // is false and a new mailing can start.
    if (worker_.joinable()) worker_.join();
    BtnEnviar->setEnabled(true);
    if (failure) {
        // Emitted before the rethrow, because nothing after it would run and listeners would miss
        // the end.
        emit sendingFinished();
        std::rethrow_exception(failure);
    }
    if (end.reason == MassMailEnd::Reason::ConnectionFailed)
        ctx_.messages().showWithDetail(end.message, end.detail, core::MessageKind::Warning);
    else if (!end.message.isEmpty())
        ctx_.messages().show(end.message, end.reason == MassMailEnd::Reason::AllSent ? core::MessageKind::Information
                                                                                     : core::MessageKind::Warning);
    emit sendingFinished();
}

}  // namespace morva::aftersales
