/*
 * Drives the help pop-up through the main window and checks its contents, its hover behaviour and
 * the launch of the support program. The fixture adds the contact details to the settings file
 * before the pop-up is first opened, and the helpers open it and imitate the mouse. A small shell
 * script takes the place of the support program and leaves a file that shows how it was called.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "pos/config/help/Ayuda.h"
#include "pos/config/tests/ConfigFixture.h"
#include "pos/core/Ribbon.h"
#include "pos/core/WallpaperArea.h"

namespace morva::config::test {
namespace {

class AyudaTest : public ConfigFixture {
protected:
    void SetUpWithDatabase() override {
        // The base set-up has to run first, since ctx is used right below. The section is appended
        // so earlier settings stay, and starts with a line break so its header gets a line of its
        // own.
        ConfigFixture::SetUpWithDatabase();
        QFile ini(ctx->installation().settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Soporte]\nCorreo=soporte@morva.mx\nTelefonos=55 1234 5678\n");
    }
    TFrmAyuda& popup() {
        main->action("AcAyudaysoporte")->trigger();
        return ctx->dialogs().get<TFrmAyuda>();
    }
    static void hover(QWidget* widget) {
        // No button is pressed, so this is a plain hover. sendEvent delivers at once, which lets a
        // test check the effect on its next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QString marker() const { return QDir(ctx->folder().path()).filePath("soporte.txt"); }
};

TEST_P(AyudaTest, ShowsOverTheProgramWithTheSupportSettings) {
    TFrmAyuda& ayuda = popup();
    EXPECT_TRUE(ayuda.isVisible());
    EXPECT_TRUE(ayuda.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(ayuda.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(part<QLabel>(ayuda, "LblTextoPaso2")->text().contains("soporte@morva.mx"));
    EXPECT_TRUE(part<QLabel>(ayuda, "LblTextoPaso2")->text().contains("55 1234 5678"));
    EXPECT_TRUE(part<QLabel>(ayuda, "LblTextoPaso3")->text().contains("envía a soporte@morva.mx la explicación"));

    // isHidden asks about the button itself, whatever the state of its window.
    EXPECT_TRUE(part<QPushButton>(ayuda, "BtnAsistenciaRemota")->isHidden());
    hover(part<QWidget>(ayuda, "Image1"));
    EXPECT_FALSE(part<QPushButton>(ayuda, "BtnAsistenciaRemota")->isHidden());
    EXPECT_FALSE(part<QLabel>(ayuda, "LblNecesitasAyuda")->isHidden());
    // Movement over the main window's area, outside the pop-up, hides the button again.
    hover(main->mdiArea());
    EXPECT_TRUE(part<QPushButton>(ayuda, "BtnAsistenciaRemota")->isHidden());

    part<QToolButton>(ayuda, "ImgCerrar")->click();
    EXPECT_FALSE(ayuda.isVisible());
    EXPECT_EQ(&popup(), &ayuda);  // the same pop-up comes back
    EXPECT_TRUE(ayuda.isVisible());
    part<QToolButton>(ayuda, "ImgCerrar")->click();
    main->ribbon()->helpButton()->click();  // the ribbon's "?" shows it too
    EXPECT_TRUE(ayuda.isVisible());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(AyudaTest, RemoteAssistanceStartsTheSupportProgramWithoutArguments) {
    const QString program = TFrmAyuda::supportProgram(ctx->folder().path());
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its argument count to the marker file, so a start without arguments leaves
    // 0 there.
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > \"%1\"\n").arg(marker()).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TFrmAyuda& ayuda = popup();
    hover(part<QWidget>(ayuda, "Image1"));
    part<QPushButton>(ayuda, "BtnAsistenciaRemota")->click();
    EXPECT_FALSE(ayuda.isVisible());
    // The shell creates the file before echo fills it, so the wait asks for content as well as
    // existence.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()) && QFile(marker()).size() > 0, 10000);
    QFile written(marker());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), "0");

    // A missing program says nothing; the pop-up closes all the same.
    QFile::remove(program);
    popup();
    hover(part<QWidget>(ayuda, "Image1"));
    part<QPushButton>(ayuda, "BtnAsistenciaRemota")->click();
    EXPECT_FALSE(ayuda.isVisible());
    EXPECT_TRUE(messages.texts.isEmpty());
}

MORVA_ON_BOTH_ENGINES(AyudaTest);

}  // namespace
}  // namespace morva::config::test
