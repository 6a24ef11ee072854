/*
 * Shows a small support window and uncovers its remote-assistance button when the pointer reaches
 * the picture. The constructor fills the texts from the installation's settings file; showPopup()
 * places the window and sets it as an event filter on the whole application. From then on
 * eventFilter() drags the window, shows or hides the button, and takes itself off the application
 * once the window is hidden.
 */
#include "pos/config/help/Ayuda.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "ui_Ayuda.h"

namespace morva::config {

TFrmAyuda::TFrmAyuda(core::AppContext& ctx)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrmAyuda>()),
      programFolder_(ctx.folder().path()) {
    ui->setupUi(this);
    setFixedSize(505, 421);
    ui->Image1->setAutoFillBackground(true);
    ui->Image1->setFrameShape(QFrame::Box);

    IniFile settings(ctx.installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    const QString correo = QString::fromStdString(settings.readString("Soporte", "Correo"));
    const QString telefonos = QString::fromStdString(settings.readString("Soporte", "Telefonos"));
    ui->LblTextoPaso2->setText(
        QStringLiteral("Si deseas soporte técnico, por favor envía un correo electrónico a:\n%1\n"
                       "Ó comunícate con nosotros a los siguientes números telefónicos:\n%2")
            .arg(correo, telefonos));
    ui->LblTextoPaso3->setText(
        QStringLiteral("Si requieres de asistencia remota para solucionar tus dudas, por favor presiona el boton de "
                       "la derecha, y envía a %1 la explicación de tu duda, el Id y la Contraseña que muestra el "
                       "programa de asistencia remota y sin cerrar la ventana, espera la respuesta de soporte.")
            .arg(correo));

    // These filters stay for the life of the window, while the one on the application is set at
    // each showing.
    for (QWidget* picture : {static_cast<QWidget*>(ui->Image1), static_cast<QWidget*>(ui->Image2)})
        picture->installEventFilter(this);
    connect(ui->ImgCerrar, &QToolButton::clicked, this, &QWidget::hide);
    connect(ui->BtnAsistenciaRemota, &QPushButton::clicked, this, &TFrmAyuda::asistenciaRemota);
}

TFrmAyuda::~TFrmAyuda() = default;

QString TFrmAyuda::supportProgram(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Morva_Soporte"));
}

void TFrmAyuda::showPopup() {
    // Only the first showing is placed, so later ones keep the position the user dragged the
    // window to.
    if (!placed_) {
        // Over the centre of the program's main window, or of the screen.
        const QWidget* anchor = QApplication::activeWindow();
        const QRect area = anchor ? anchor->frameGeometry() : screen()->availableGeometry();
        move(area.center() - rect().center());
        placed_ = true;
    }
    showRemoteButton(false);
    show();
    raise();
    // Application-wide, because the pointer must be noticed over the program's other windows too.
    // Qt does not add the same filter twice, so calling showPopup() while it is already visible is
    // fine.
    qApp->installEventFilter(this);
}

void TFrmAyuda::showRemoteButton(bool shown) {
    ui->Image2->setVisible(shown);
    ui->BtnAsistenciaRemota->setVisible(shown);
    ui->LblNecesitasAyuda->setVisible(shown);
}

bool TFrmAyuda::eventFilter(QObject* watched, QEvent* event) {
    // Whatever hid the window, the next event to arrive removes the filter, so the places that
    // call hide() need no clean-up of their own.
    if (!isVisible()) {
        qApp->removeEventFilter(this);
        return false;
    }
    const bool onPicture = watched == ui->Image1 || watched == ui->Image2;
    if (event->type() == QEvent::MouseButtonPress && onPicture) {
        // The picture is the pop-up's caption: dragging it moves the window.
        if (QWindow* window = windowHandle()) window->startSystemMove();
        // The press is consumed, so the picture itself does not also handle it.
        return true;
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == ui->Image1) {
            // Objects that are not widgets fail the cast and leave the button as it is; so do
            // widgets inside this window, which lets the pointer travel from the picture to the
            // button.
            showRemoteButton(true);
        } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != this) {
            // The pointer went back to the program's windows.
            showRemoteButton(false);
        }
    }
    return false;
}

void TFrmAyuda::asistenciaRemota() {
    // An outside program: a missing one is not reported.
    QProcess::startDetached(supportProgram(programFolder_), {}, programFolder_);
    hide();
}

}  // namespace morva::config
