// Paints the window icon at the window system's sizes into a C++ source of
// the program, when the program is built.
#include "icons.h"

int main(int argc, char *argv[])
{
    return kit::bakeIconMain(argc, argv, parvel::icons::application, LAB_BAKED_ICON_FUNCTION);
}
