#include "appsetup.h"

#include <QApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <optional>

namespace common {

QString sansFamily()
{
    return QStringLiteral("Liberation Sans");
}

QFont sansFont(int pixelSize, bool bold)
{
    QFont font(sansFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

namespace {
QString &titleStore()
{
    static QString title;
    return title;
}

// A style icon fetched from the style the first time it is drawn or
// measured, not when the widget that may show it is made.
class DeferredStyleIcon : public QIconEngine {
public:
    // The option is kept (it gives the layout direction); the widget is
    // not, it may be gone by the time the picture is drawn.
    DeferredStyleIcon(const QStyle *style, QStyle::StandardPixmap which, const QStyleOption *option)
        : m_style(style)
        , m_which(which)
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    // The style's own pictures are built in, never missing.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredStyleIcon"); }
    QIconEngine *clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_style->standardIcon(m_which, m_option ? &*m_option : nullptr);
        return *m_icon;
    }

    const QStyle *m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    std::optional<QIcon> m_icon;
};

// The platform's own style, except that every menu bar and tool bar asks
// at its birth for the picture of its overflow button, which it shows only
// when its items do not fit: loading that picture scans and loads all the
// image format plug-ins, a large part of the start-up time. It is loaded
// when first shown instead, the same picture.
class StartupStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStyleIcon(baseStyle(), which, option));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};
} // namespace

QString applicationTitle()
{
    return titleStore();
}

void setupApplication(QApplication &app, const QString &title)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Kept apart from Qt's display name, which the platform would append to
    // every window title (and the launcher finds windows by their exact title).
    titleStore() = title;

    QApplication::setStyle(new StartupStyle);

    // "qt_ru" only gathers "qtbase_ru" and the catalogues of modules the
    // suite does not use: it is the fallback where the modules' own
    // catalogues are missing, so Qt's texts are loaded once.
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_ru", "qt_ru"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), dir)) {
            QApplication::installTranslator(translator);
            break;
        }
        delete translator;
    }

    QFont::insertSubstitution(QStringLiteral("Arial"), sansFamily());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sansFamily());
    app.setFont(sansFont(11));
}

void setApplicationIcon(QWidget &mainWindow, const QIcon &icon)
{
    // Qt hands an icon known before the native window exists to the window
    // system twice: when the window is made, and again for the widget. Each
    // time it is every size converted and copied over the wire, tens of
    // kilobytes, before the window can appear. Made first, the window gets
    // the icon once: its own when it has one, else the program's as it is
    // set here.
    mainWindow.winId();
    QApplication::setWindowIcon(icon);
}

} // namespace common
