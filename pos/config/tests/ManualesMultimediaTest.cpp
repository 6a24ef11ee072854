#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "TestPaths.h"
#include "common/IniFile.h"
#include "pos/config/ConfigTexts.h"
#include "pos/config/help/ManualesMultimedia.h"
#include "pos/config/tests/ConfigFixture.h"
#include "pos/core/TutorialPage.h"

namespace morva::config::test {
namespace {

// Web pages on 127.0.0.1: every GET gets a small page titled with its path.
class PageServer {
public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(*socket); });
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    static void answer(QTcpSocket& socket) {
        const QByteArray path = socket.readAll().split(' ').value(1);
        const QByteArray page = "<html><head><title>" + path + "</title></head><body>Tutorial</body></html>";
        socket.write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(page.size()) + "\r\n\r\n" + page);
        socket.disconnectFromHost();
    }

    QTcpServer server_;
};

// Whether a shared library whose file name holds `library` is mapped into this process.
bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The tutorial window as the screens show it through their "?" button.
class ManualesMultimediaTest : public ConfigFixture {
protected:
    void SetUpWithDatabase() override {
        // The browser's sandbox refuses to start for the superuser, whom
        // containers run tests as.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The browser plugin, built beside the program.
        QCoreApplication::addLibraryPath(QStringLiteral(MORVA_PROGRAM_DIR));
        ConfigFixture::SetUpWithDatabase();
        openMainWindow(1);
        main->setGeometry(40, 30, 1200, 700);
    }
    void setPage(const char* page, const QString& address) {
        IniFile(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8)
            .writeString("Tutoriales", page, address.toStdString());
    }
    // A screen of the main window with the "?" button of `page`.
    QToolButton* helpButton(const QString& page) {
        auto* screen = new QWidget;
        auto* button = core::tutorialButton(*ctx, page);
        (new QVBoxLayout(screen))->addWidget(button);
        main->openWidget(screen);
        return button;
    }
    TFrmManualesMultimedia& window() { return ctx->dialogs().get<TFrmManualesMultimedia>(); }
    // The browser view, null until the plugin made it; read through its properties, so that
    // only the plugin links Qt WebEngine.
    QWidget* browser() { return window().findChild<QWidget*>(QStringLiteral("web")); }
    QWidget& web() {
        QWidget* view = browser();
        EXPECT_NE(view, nullptr);
        return view ? *view : window();
    }
    QUrl shownUrl() { return web().property("url").toUrl(); }

    PageServer pages;
};

TEST_P(ManualesMultimediaTest, ShowsTheTutorialAtTheCornerOfTheMainWindowAndStaysForTheNext) {
    setPage("Productos", pages.url("/productos"));
    QToolButton* help = helpButton(QStringLiteral("Productos"));
    help->click();
    TFrmManualesMultimedia& tutorial = window();
    EXPECT_TRUE(tutorial.isVisible());
    EXPECT_FALSE(tutorial.isModal());
    EXPECT_EQ(tutorial.windowTitle(), "Manuales Multimedia");
    EXPECT_EQ(tutorial.size(), QSize(674, 412));
    EXPECT_EQ(tutorial.minimumSize(), tutorial.maximumSize());
    const Qt::WindowFlags flags = tutorial.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(tutorial.frameGeometry().bottomRight(), main->frameGeometry().bottomRight() - QPoint(20, 20));
    QSignalSpy loaded(&web(), SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(web().property("title").toString(), "/productos");

    // Closing leaves a blank page, so a playing tutorial stops; the window stays.
    tutorial.close();
    EXPECT_EQ(shownUrl(), TFrmManualesMultimedia::blankPage());
    EXPECT_TRUE(ctx->dialogs().exists<TFrmManualesMultimedia>());
    help->click();
    EXPECT_EQ(&window(), &tutorial);
    EXPECT_TRUE(tutorial.isVisible());
    EXPECT_EQ(shownUrl(), QUrl(pages.url("/productos")));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    tutorial.close();
}

// The diagnosis screen shows its page modally, where the window last was,
// also when the window is up beside the main window already.
TEST_P(ManualesMultimediaTest, DiagnosisShowsItsPageModallyWhereTheWindowWas) {
    setPage("Familias", pages.url("/familias"));
    setPage("Diagnostico", pages.url("/diagnostico"));
    helpButton(QStringLiteral("Familias"))->click();
    const QPoint placed = window().pos();
    bool modal = false;
    QUrl shown;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == &window();
        shown = shownUrl();
        EXPECT_EQ(window().pos(), placed);
        window().close();
    });
    core::openTutorialPageModally(*ctx, QStringLiteral("Diagnostico"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, QUrl(pages.url("/diagnostico")));
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(shownUrl(), TFrmManualesMultimedia::blankPage());
}

// The window is made with the main window, but Qt WebEngine is mapped only
// once the first page shows: it is over a hundred libraries that every start
// would pay for before the login.
TEST_P(ManualesMultimediaTest, TheBrowserLoadsWithTheFirstPageNotWithTheProgram) {
    if (mapped("libmorva_tutorial_browser")) GTEST_SKIP() << "otra prueba de este proceso ya cargó el navegador";
    EXPECT_FALSE(mapped("libQt6WebEngineCore"));
    EXPECT_TRUE(ctx->dialogs().exists<TFrmManualesMultimedia>());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(browser(), nullptr);
    setPage("Productos", pages.url("/productos"));
    QToolButton* help = helpButton(QStringLiteral("Productos"));
    EXPECT_FALSE(mapped("libQt6WebEngineCore"));
    help->click();
    EXPECT_TRUE(mapped("libQt6WebEngineCore"));
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(browser()->parentWidget(), &window());
    EXPECT_EQ(shownUrl(), QUrl(pages.url("/productos")));
    window().close();
}

// Without its plugin the window opens and says why it shows nothing; once
// the plugin is there, the next tutorial shows.
TEST_P(ManualesMultimediaTest, WithoutItsBrowserTheWindowSaysSo) {
    setPage("Productos", pages.url("/productos"));
    QToolButton* help = helpButton(QStringLiteral("Productos"));
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QTemporaryDir empty;
    QCoreApplication::setLibraryPaths({empty.path()});
    help->click();
    QCoreApplication::setLibraryPaths(libraryPaths);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(browser(), nullptr);
    auto* missing = window().findChild<QLabel*>(QStringLiteral("missingBrowser"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->text(), QString::fromUtf8(texts::kManualesSinNavegador));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    window().close();

    help->click();
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(window().findChild<QLabel*>(QStringLiteral("missingBrowser")), nullptr);
    EXPECT_EQ(shownUrl(), QUrl(pages.url("/productos")));
    window().close();
}

// As root, without the sandbox turned off, the browser would end the program.
TEST_P(ManualesMultimediaTest, TheSuperuserIsToldInsteadOfLosingTheProgram) {
    if (geteuid() != 0) GTEST_SKIP() << "sólo corre como root";
    setPage("Productos", pages.url("/productos"));
    QToolButton* help = helpButton(QStringLiteral("Productos"));
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    help->click();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(texts::kManualesComoRoot)});
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(browser(), nullptr);
}

TEST_P(ManualesMultimediaTest, OnlyWebAddressesAreOpened) {
    QToolButton* help = helpButton(QStringLiteral("Productos"));
    for (const char* address : {"", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "ftp://127.0.0.1/productos", "mailto:soporte@morva.mx"}) {
        SCOPED_TRACE(address);
        setPage("Productos", QString::fromLatin1(address));
        messages.texts.clear();
        help->click();
        EXPECT_EQ(messages.texts, QStringList{"No hay una página de tutorial configurada para esta pantalla."});
        EXPECT_FALSE(window().isVisible());
        EXPECT_EQ(browser(), nullptr);
    }
}

MORVA_ON_BOTH_ENGINES(ManualesMultimediaTest);

}  // namespace
}  // namespace morva::config::test
