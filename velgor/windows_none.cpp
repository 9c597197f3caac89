#include "desktop.h"

namespace velgor {

// Without a window manager protocol there is nothing to minimise; the work
// still starts.
int minimisePlatformWindows(const QString &)
{
    return 0;
}

} // namespace velgor
