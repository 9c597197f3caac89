#include "desktop.h"

#include <windows.h>

namespace velgor {

int minimisePlatformWindows(const QString &title)
{
    // The laboratory's other programs name their main form class this way.
    const std::wstring wide = title.toStdWString();
    HWND window = FindWindowW(L"TForm1", wide.c_str());
    if (!window)
        return 0;
    CloseWindow(window); // minimises; it does not close
    return 1;
}

} // namespace velgor
