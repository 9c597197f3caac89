// Paints the window icon at the window system's sizes into a C++ source of
// the program, when the program is built.
#include "artwork.h"

int main(int argc, char *argv[])
{
    return kit::bakeIconMain(argc, argv, kestrum::windowIcon, LAB_BAKED_ICON_FUNCTION);
}
