#include "appsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_ru", "qt_ru"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), dir))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }

    QFont::insertSubstitution(QStringLiteral("Arial"), sansFamily());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sansFamily());
    app.setFont(sansFont(11));
}

} // namespace common
