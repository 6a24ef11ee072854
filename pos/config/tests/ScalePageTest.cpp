/*
 * Tests the scale page against a fake scale: reading a weight with the stored settings, an
 * unreachable port, and filling and storing the boxes for a model. Settings go into ctx->conf()
 * before the screen opens, because both the screen and the reading take them from there.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "pos/config/tests/ConfigFixture.h"
#include "pos/devices/testing/ScaleFake.h"
#include "schema/Database.h"

namespace morva::config::test {
namespace {

class ScalePage : public ConfigFixture {
protected:
    // Null when the screen did not open, so callers have to check before using it.
    TFrmConfiguracion* openScale(const QString& port, const QString& modelo, const QString& bps) {
        ctx->conf().ConfBasAct = "1";
        ctx->conf().ConfBasPue = port;
        ctx->conf().ConfBasModelo = modelo;
        ctx->conf().ConfBasBPS = bps;
        ctx->conf().ConfBasPar = "N";
        ctx->conf().ConfBasByt = "8";
        ctx->conf().ConfBasSto = "1";
        ctx->conf().ConfBasDS = "P";
        TFrmConfiguracion* screen = open();
        if (screen) showPage(screen, 14);
        return screen;
    }
};

TEST_P(ScalePage, ProbarBasculaReadsWithTheStoredSettings) {
    struct Case {
        const char* modelo;
        QByteArray reply;
        const char* direct;  // nullptr: a reply of several lines, not compared
        const char* final;
    };
    // Model 0 takes the number out of the line, "+ 0001.250 kg" giving "0001.250"; the two-line
    // reply to model 3 ends in an empty result.
    const Case cases[] = {
        {"0", "+ 0001.250 kg\r\n", "+ 0001.250 kg", "0001.250"},
        {"3", "ST,GS\r\n0001.250 kg\r\n", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelo);
        devices::test::ScaleFake scale(c.reply);
        TFrmConfiguracion* s = openScale(scale.portName(), c.modelo, "1200");
        ASSERT_TRUE(s);
        // If this text were still there after the click, the button wrote no result; the second
        // case expects it to become empty.
        s->EdtResultadoFinal->setText("antes");
        s->EdtBasPue->setText("/dev/otra");  // not saved: the test uses the stored port
        s->BtnProbarBascula->click();
        if (c.direct) {
            EXPECT_EQ(s->EdtResultadoDirecto->text(), c.direct);
        }
        EXPECT_EQ(s->EdtResultadoFinal->text(), c.final);
        const termios line = scale.lineAtRequest();
        // The stored 1200 is not used; the port runs at 9600 instead.
        EXPECT_EQ(cfgetospeed(&line), speed_t(B9600));  // "1200" is no list speed
        EXPECT_EQ(scale.received(), "P");
        closeChildren();
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(ScalePage, AnUnreachablePortSaysSo) {
    TFrmConfiguracion* s = openScale("/dev/morva-no-such-scale", "0", "9600");
    ASSERT_TRUE(s);
    s->BtnProbarBascula->click();
    EXPECT_EQ(messages.texts.last(), "No se puede accesar a la báscula");
}

TEST_P(ScalePage, AModelFillsTheBoxesAndAceptarStoresThem) {
    TFrmConfiguracion* s = openScale("Com2", "9", "9600");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CmbBasModelo->currentIndex(), -1);
    EXPECT_TRUE(s->EdtBasPue->isEnabled());
    // Qt emits activated only for a user's choice, not from setCurrentIndex, so the test sends the
    // signal itself and sets the index besides.
    emit s->CmbBasModelo->activated(3);
    s->CmbBasModelo->setCurrentIndex(3);
    // The model replaces the stored Com2 and 9600 with its own Com1 and 2400.
    const QStringList porcionadora = {s->EdtBasPue->text(), s->EdtBasPar->text(),        s->EdtBasByt->text(),
                                      s->EdtBasSto->text(), s->CmbBasBPS->currentText(), s->EdtBasDS->text()};
    EXPECT_EQ(porcionadora, QStringList({"Com1", "N", "8", "1", "2400", "P"}));
    emit s->CmbBasModelo->activated(1);
    s->CmbBasModelo->setCurrentIndex(1);
    EXPECT_EQ(s->EdtBasByt->text(), "7");
    EXPECT_EQ(s->EdtBasDS->text(), "W");
    s->ChkBasAct->setChecked(false);
    EXPECT_FALSE(s->EdtBasPue->isEnabled());
    EXPECT_TRUE(s->CmbBasModelo->isEnabled());
    s->BtnAceptar->click();
    // These rows are looked up through cnn2, not through the cnn that the other tests query.
    auto local = [&](int id) {
        return ctx->cnn2().scalar("select Valor from Tbl_App_Configuracion where Id = :id", {{"id", id}}).toString();
    };
    EXPECT_EQ(local(167), "1");
    EXPECT_EQ(local(109), "7");
    EXPECT_EQ(local(164), "W");
    EXPECT_EQ(local(106), "0");
    // Aceptar also updates the settings in memory, which held P before.
    EXPECT_EQ(ctx->conf().ConfBasDS, "W");
}

MORVA_ON_BOTH_ENGINES(ScalePage);

}  // namespace
}  // namespace morva::config::test
