#pragma once

#include <QFont>
#include <QString>

class QApplication;
class QIcon;
class QWidget;

namespace common {

// Russian locale for every conversion and for Qt's own dialogs, Qt's Russian
// translations, and the metric-compatible sans-serif family so the fixed
// layouts fit. Call once, right after the QApplication is made.
void setupApplication(QApplication &app, const QString &title);

// Makes the main window's native window, then gives the program its icon,
// which every window without an icon of its own shows. Call before the main
// window is first shown: the window system then receives the icon once, not
// twice before the window can appear.
void setApplicationIcon(QWidget &mainWindow, const QIcon &icon);

// The program's title given to setupApplication: the caption of its message
// boxes, such as the conversion error.
QString applicationTitle();

// The sans-serif family that stands in for Arial and MS Sans Serif.
QString sansFamily();

// A font of that family with a pixel size, as the window designs give them.
QFont sansFont(int pixelSize, bool bold = false);

} // namespace common
