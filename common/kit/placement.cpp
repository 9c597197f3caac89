#include "placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace kit {

void setupWindow(QWidget *window, const QString &designName, const QString &title, QSize client,
                 const QColor &background)
{
    window->setObjectName(designName);
    window->setWindowTitle(title);
    window->setFixedSize(client);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background);
    window->setPalette(pal);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known only once the window is shown.
    QRect frame = window->isVisible() ? window->frameGeometry() : window->geometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void showOver(QWidget *window, QWidget *owner)
{
    if (!window->isVisible() && owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace kit
