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

void setupApplication(QApplication &app, const QString &displayName)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    app.setApplicationDisplayName(displayName);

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
