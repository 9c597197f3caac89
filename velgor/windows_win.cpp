#include "desktop.h"

#include <windows.h>

namespace velgor {

int minimisePlatformWindows(const QString &title)
{
    // The works' programs register their main window under this class; asking
    // for the class as well as the title leaves any other window that happens
    // to carry the same title alone.
    const std::wstring wide = title.toStdWString();
    HWND window = FindWindowW(L"TForm1", wide.c_str());
    if (!window)
        return 0;
    CloseWindow(window); // minimises; it does not close
    return 1;
}

} // namespace velgor
