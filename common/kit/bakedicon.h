#pragma once

// A window icon whose sizes for the window system are painted when the
// program is built, not each time it starts: the window system is handed the
// icon before the first window can appear, and painting four sizes up to
// 128 pixels is a good part of that wait. The pictures are the live icon's
// own, painted by the same code; every other size and mode the live icon
// still paints as a vector drawing.

#include <QIcon>

#include <array>
#include <cstdint>
#include <span>

class QString;

namespace kit {

// The sides Qt hands the window system for an icon that lists no sizes of
// its own.
inline constexpr std::array<int, 4> kWindowIconSides{16, 32, 64, 128};

// One side of the icon: side x side pixels, premultiplied ARGB, row by row.
struct BakedPicture {
    int side;
    const std::uint32_t *pixels;
};

QIcon bakedIcon(QIcon live, std::span<const BakedPicture> baked);

// Writes a C++ source that defines `std::span<const kit::BakedPicture>
// <function>()` (function may be qualified by namespaces), holding the live
// icon painted at kWindowIconSides. False, with the reason, if it cannot.
bool writeBakedIconSource(const QIcon &live, const QString &path, const QString &function, QString *error);

// The main of a program's icon baker, run when the program is built with the
// path of the source to write: `baker <path>`.
int bakeIconMain(int argc, char **argv, QIcon (*live)(), const char *function);

} // namespace kit
