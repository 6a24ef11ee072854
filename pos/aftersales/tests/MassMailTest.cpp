/*
 * Sends messages from the mass-mail window to SMTP peers started by the test, and checks who
 * received what, what the user was told and what the log shows. The fixture fills in the customers
 * and makes the peers' certificate acceptable; mailbox() then points a sender at a peer, and
 * send() clicks through and waits. Delivery goes on after the click, so results are read after the
 * finish signal, and the peer's own record comes from stop(). The last test drives the grid where
 * mailboxes are kept.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "common/CurlHandle.h"
#include "common/LazyLibrary.h"
#include "common/SecretBox.h"
#include "pos/aftersales/mail/CorreoMasivo.h"
#include "pos/aftersales/mail/CorreosCorreoMasivo.h"
#include "pos/aftersales/mail/MailTexts.h"
#include "pos/aftersales/mail/MailboxStore.h"
#include "pos/core/testing/CoreFixture.h"
#include "schema/Database.h"
#include "tests/support/FakeService.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"
#include "tests/support/SmtpPeer.h"

namespace morva::aftersales::test {
namespace {

using morva::test::SmtpPeer;

const QString kAgotados = "Ya se han agotado todos los correos del listado, por favor agrega mas, gracias!";

// Gives one entry per message, with the recipients of a single message joined by commas. Separate
// messages to c1 and c2 thus give two entries, while one message to both would give one.
QStringList recipientsOf(const QList<QJsonObject>& events) {
    QStringList out;
    for (const QJsonObject& m : SmtpPeer::only(events, "message"))
        out << m.value("rcpt").toVariant().toStringList().join(",");
    return out;
}

// Mailboxes on aiosmtpd peers with the test certificate (STARTTLS) and AUTH
// ("usuario" / "secreta"); customers 1-5 with addresses c1@x.mx … c5@x.mx.
class MassMail : public core::test::CoreFixture {
protected:
    // The base set-up and startContext() come first because the settings file and the connection
    // are reached through ctx. Closing the file flushes the CA entry, which lets the peers' test
    // certificate be verified. Customer 5 alone gets category 1. Messages are cleared last so that
    // tests start from an empty list.
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        QFile ini(ctx->installation().settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Correo]\nCA=" + QByteArray::fromStdString(morva::test::TestPki::get().caFile.string()) + "\n");
        ini.close();
        ctx->cnn().insert("Tbl_App_CategoriasClientes", {{"Id", 1}, {"Nombre", "Mayoristas"}});
        for (int id = 1; id <= 5; ++id) customer(id, QString("c%1@x.mx").arg(id), id == 5 ? 1 : 0);
        messages.texts.clear();
    }
    // correo is a QVariant so that a test can store a null address as well as an empty one; the
    // two are treated differently when recipients are chosen.
    void customer(int id, const QVariant& correo, int categoria = 0) {
        ctx->cnn().insert(
            "tbl_app_clientes",
            {{"Id", id}, {"Nombre", QString("Cliente %1").arg(id)}, {"Correo", correo}, {"Categoria", categoria}});
    }
    static QStringList peerOptions(const QStringList& refused = {}) {
        const auto& pki = morva::test::TestPki::get();
        QStringList options{"--cert",     QString::fromStdString(pki.serverCertificate.string()),
                            "--key",      QString::fromStdString(pki.serverKey.string()),
                            "--user",     "usuario",
                            "--password", "secreta"};
        if (!refused.isEmpty()) options << "--refuse" << refused.join(",");
        return options;
    }
    // Stores the mailbox with Id 0, as a new one, and uses the Id it gets back to set the password
    // in a second step. relays is how many messages the mailbox may send; prueba marks an address
    // for test mode.
    void mailbox(const QString& correo, int relays, const SmtpPeer& peer, const QString& password = "secreta",
                 bool prueba = false) {
        MailboxStore store(ctx->cnn(), ctx->installation().secrets());
        const int id = store.store({0, correo, relays, prueba, "127.0.0.1", "usuario", {}, QString::number(peer.port)});
        ASSERT_TRUE(store.setPassword(id, password));
    }
    // Sends from the window with "Todos" (unless told otherwise), both
    // questions answered Yes, and waits for the end.
    void send(TFrmCorreoMasivo& w, bool todos = true) {
        w.TxtTitulo->setText("Ofertas de mayo");
        w.Memo1->setPlainText("Hola, ¡tenemos ofertas!");
        w.ChkTodos->setChecked(todos);
        messages.answers = {true, true};
        // The spy must exist before the click, and the finish must come later from the event loop:
        // wait() counts only signals that arrive after it is called.
        QSignalSpy done(&w, &TFrmCorreoMasivo::sendingFinished);
        w.BtnEnviar->click();
        EXPECT_FALSE(w.BtnEnviar->isEnabled());
        ASSERT_TRUE(done.wait(60000));
        EXPECT_TRUE(w.BtnEnviar->isEnabled());
    }
    QStringList log(const TFrmCorreoMasivo& w) const { return w.Memo2->toPlainText().split('\n'); }
};

// Two relays for five customers: c1 and c2 get their mail, then the run stops with kAgotados. Both
// confirmations state five, since they count the chosen customers and not what the mailboxes can
// carry.
TEST_P(MassMail, OneMailboxSendsItsRelaysThenRunsOut) {
    SmtpPeer peer(peerOptions());
    mailbox("ventas@empresa.mx", 2, peer);
    TFrmCorreoMasivo w(*ctx);
    send(w);
    EXPECT_EQ(
        messages.texts,
        QStringList({"Estas apunto de mandar un correo a todos los clientes de la categoría seleccionada(5 en "
                     "total), estas seguro?",
                     "Esta es una segunda confirmación, estas seguro de mandar un correo a 5 clientes?", kAgotados}));
    EXPECT_EQ(log(w),
              QStringList({"Correo enviado correctamente A: c1@x.mx", "Correo enviado correctamente A: c2@x.mx"}));
    const auto events = peer.stop();
    EXPECT_EQ(recipientsOf(events), QStringList({"c1@x.mx", "c2@x.mx"}));
    const auto auths = SmtpPeer::only(events, "auth");
    ASSERT_FALSE(auths.isEmpty());
    EXPECT_TRUE(auths[0].value("tls").toBool());
    EXPECT_EQ(auths.size(), 1);  // one login for both messages
    const QString data = SmtpPeer::only(events, "message")[0].value("data").toString();
    EXPECT_TRUE(data.contains("From: ventas@empresa.mx")) << data.toStdString();
    EXPECT_TRUE(data.contains("text/plain")) << data.toStdString();
}

// Mailboxes are used up in turn, not alternately: uno sends its two, then dos. With customer 5
// gone, four relays meet four customers exactly, and the run still ends with kAgotados rather than
// the message that all was sent.
TEST_P(MassMail, TwoMailboxesShareTheCustomersOnceEach) {
    SmtpPeer peer(peerOptions());
    mailbox("uno@empresa.mx", 2, peer);
    mailbox("dos@empresa.mx", 2, peer);
    ctx->cnn().exec("delete from tbl_app_clientes where Id = 5");
    TFrmCorreoMasivo w(*ctx);
    send(w);
    EXPECT_EQ(messages.texts.last(), kAgotados);
    const auto sent = SmtpPeer::only(peer.stop(), "message");
    ASSERT_EQ(sent.size(), 4);
    QStringList froms;
    for (const QJsonObject& m : sent) froms << m.value("from").toString();
    EXPECT_EQ(froms, QStringList({"uno@empresa.mx", "uno@empresa.mx", "dos@empresa.mx", "dos@empresa.mx"}));
    EXPECT_EQ(w.Pb->value(), 4);
}

// Three refusals in a row take the mailbox out of use, well before its ten relays are spent. The
// three customers are not lost: dos starts again at c1 and goes on to c5. The log keeps both the
// failures and the later success.
TEST_P(MassMail, ThreeRefusedInARowAreTriedAgainWithTheNextMailbox) {
    SmtpPeer strict(peerOptions({"c1@x.mx", "c2@x.mx", "c3@x.mx"}));
    SmtpPeer open(peerOptions());
    mailbox("uno@empresa.mx", 10, strict);
    mailbox("dos@empresa.mx", 10, open);
    TFrmCorreoMasivo w(*ctx);
    send(w);
    EXPECT_EQ(messages.texts.last(), "Ya se han enviado todos los correos");
    EXPECT_TRUE(recipientsOf(strict.stop()).isEmpty());
    EXPECT_EQ(recipientsOf(open.stop()), QStringList({"c1@x.mx", "c2@x.mx", "c3@x.mx", "c4@x.mx", "c5@x.mx"}));
    EXPECT_EQ(log(w).mid(0, 4),
              QStringList({"Error de envío para: Cliente 1", "Error de envío para: Cliente 2",
                           "Error de envío para: Cliente 3", "Correo enviado correctamente A: c1@x.mx"}));
}

// Customers 5 and 6 make the total of 2: an empty string counts as a recipient and fails at
// sending, logged by name, while a null address is left out from the start. A failed customer does
// not keep the run from ending as complete.
TEST_P(MassMail, EmptyAddressFailsByNameAndCategoryChoosesCustomers) {
    SmtpPeer peer(peerOptions());
    mailbox("ventas@empresa.mx", 10, peer);
    customer(6, "", 1);
    customer(7, QVariant(), 1);  // no address: not a recipient
    TFrmCorreoMasivo w(*ctx);
    w.CmbCategoria->setCurrentIndex(0);
    send(w, false);
    EXPECT_TRUE(messages.texts[0].contains("(2 en total)"));
    EXPECT_EQ(log(w), QStringList({"Correo enviado correctamente A: c5@x.mx", "Error de envío para: Cliente 6"}));
    EXPECT_EQ(messages.texts.last(), "Ya se han enviado todos los correos");
    EXPECT_EQ(recipientsOf(peer.stop()), QStringList({"c5@x.mx"}));
}

// Three ways to stop without mail: no choice made, which asks nothing; No to the second question;
// and a wrong password, which is reported as a failed connection.
TEST_P(MassMail, RefusalsBeforeSending) {
    SmtpPeer peer(peerOptions());
    mailbox("ventas@empresa.mx", 10, peer, "equivocada");
    TFrmCorreoMasivo w(*ctx);
    w.BtnEnviar->click();  // neither a category nor "Todos"
    EXPECT_EQ(messages.texts, QStringList({"Por favor selecciona una categoría o marca la opción \"Todos\", gracias"}));
    messages.texts.clear();
    w.ChkTodos->setChecked(true);
    messages.answers = {true, false};
    w.BtnEnviar->click();
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_FALSE(w.sending());
    send(w);
    EXPECT_EQ(messages.texts.last(),
              "No se logro la conexión con el servidor del correo ventas@empresa.mx, checa la "
              "configuración e intentalo de nuevo!");
    EXPECT_TRUE(recipientsOf(peer.stop()).isEmpty());
}

// Opens curl under a name that cannot be loaded, in a process of its own so that the other tests
// are not affected. The user sees the usual connection message, and the reason goes to the
// details.
TEST_P(MassMail, WithoutLibcurlTheConnectionMessageSaysWhy) {
    morva::test::inFreshProcess([&] {
        curl::library().openAs(morva::test::kHiddenLibrary);
        SmtpPeer peer(peerOptions());
        mailbox("ventas@empresa.mx", 10, peer);
        TFrmCorreoMasivo w(*ctx);
        send(w);
        EXPECT_EQ(messages.texts.last(), mail_text::sinConexion("ventas@empresa.mx"));
        EXPECT_EQ(messages.details, QStringList{QString::fromStdString(morva::test::kHiddenLibraryReason)});
        EXPECT_TRUE(recipientsOf(peer.stop()).isEmpty());
    });
}

// The first run ends without sending because the peer offers no encryption. Ticking column 7 is
// stored at once, and the same window picks it up on its next run. The five messages in the peer's
// record all come from that second run, which logs in unencrypted.
TEST_P(MassMail, WithoutTlsAMailboxSendsOnlyOnceItsBoxIsTicked) {
    SmtpPeer peer({"--user", "usuario", "--password", "secreta"});  // offers no TLS
    mailbox("ventas@empresa.mx", 10, peer);
    TFrmCorreoMasivo w(*ctx);
    send(w);
    EXPECT_EQ(messages.texts.last(), mail_text::sinCifrar("ventas@empresa.mx"));
    TFrmCorreosCorreoMasivo dialog(*ctx);
    dialog.show();
    ASSERT_EQ(dialog.DBGrid1->rowCount(), 1);
    EXPECT_EQ(dialog.DBGrid1->horizontalHeaderItem(7)->text(), "Enviar sin cifrar");
    EXPECT_EQ(dialog.DBGrid1->item(0, 7)->text(), "False");
    dialog.DBGrid1->item(0, 7)->setText("True");
    EXPECT_TRUE(ctx->cnn().scalar("select SinCifrar from Tbl_App_CorreosCorreoMasivo").toBool());
    messages.texts.clear();
    send(w);
    EXPECT_EQ(messages.texts.last(), mail_text::kTodosEnviados);
    const auto events = peer.stop();
    EXPECT_EQ(recipientsOf(events).size(), 5);
    EXPECT_FALSE(SmtpPeer::only(events, "auth")[0].value("tls").toBool());
}

TEST_P(MassMail, TestModeSendsToTheTestAddressesAsHtml) {
    SmtpPeer peer(peerOptions());
    mailbox("ventas@empresa.mx", 10, peer);
    mailbox("prueba@empresa.mx", 0, peer, "x", true);
    TFrmCorreoMasivo w(*ctx);
    w.ChkPrueba->setChecked(true);
    w.RbHtml->setChecked(true);
    send(w, false);
    const auto sent = SmtpPeer::only(peer.stop(), "message");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("rcpt").toVariant().toStringList(), QStringList({"prueba@empresa.mx"}));
    EXPECT_TRUE(sent[0].value("data").toString().contains("text/html"));
}

// An edited cell is stored as soon as its text is set: column 0 is the address, 1 the relays, 3
// the server, 5 the password. The password cell then turns to asterisks. That changes the cell
// too, yet the stored value must still open to "secreta" and not to the mask.
TEST_P(MassMail, PasswordTypedInTheGridIsStoredSealedAndShownMasked) {
    TFrmCorreosCorreoMasivo dialog(*ctx);
    dialog.show();
    dialog.BitBtn1->click();
    ASSERT_EQ(dialog.DBGrid1->rowCount(), 1);
    dialog.DBGrid1->item(0, 0)->setText("ventas@empresa.mx");
    dialog.DBGrid1->item(0, 1)->setText("25");
    dialog.DBGrid1->item(0, 5)->setText("secreta");
    const QString stored = ctx->cnn().scalar("select Pass from Tbl_App_CorreosCorreoMasivo").toString();
    EXPECT_TRUE(SecretBox::isSealed(stored.toStdString()));
    EXPECT_FALSE(stored.contains("secreta"));
    EXPECT_EQ(ctx->installation().secrets()->open(stored.toStdString()), "secreta");
    EXPECT_EQ(dialog.DBGrid1->item(0, 5)->text(), "********");
    EXPECT_EQ(ctx->cnn().scalar("select Relays from Tbl_App_CorreosCorreoMasivo").toInt(), 25);
    dialog.DBGrid1->item(0, 3)->setText("smtp.empresa.mx");  // other columns leave the password as it is
    EXPECT_EQ(ctx->cnn().scalar("select Pass from Tbl_App_CorreosCorreoMasivo").toString(), stored);
    dialog.showRows();
    EXPECT_EQ(dialog.DBGrid1->item(0, 5)->text(), "********");
    // The delete button works on the current row, so one has to be chosen first.
    dialog.DBGrid1->setCurrentCell(0, 0);
    messages.answers = {true};
    dialog.BitBtn3->click();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer eliminar la cuenta de correo?");
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from Tbl_App_CorreosCorreoMasivo").toInt(), 0);
}

MORVA_ON_BOTH_ENGINES(MassMail);

}  // namespace
}  // namespace morva::aftersales::test
