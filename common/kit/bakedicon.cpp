#include "bakedicon.h"

#include "kit/save/savefile.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace kit {

namespace {

class BakedIconEngine : public QIconEngine {
public:
    BakedIconEngine(QIcon live, std::span<const BakedPicture> baked)
        : m_live(std::move(live))
        , m_baked(baked)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_live.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height()) {
            const auto found = std::find_if(m_baked.begin(), m_baked.end(),
                                            [&](const BakedPicture &p) { return p.side == size.width(); });
            if (found != m_baked.end()) {
                const QImage image(reinterpret_cast<const uchar *>(found->pixels), found->side, found->side,
                                   found->side * 4, QImage::Format_ARGB32_Premultiplied);
                return QPixmap::fromImage(image);
            }
        }
        return m_live.pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_live.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_live.availableSizes(mode, state);
    }

    bool isNull() override { return m_live.isNull(); }
    QString key() const override { return QStringLiteral("kit::BakedIconEngine"); }
    QIconEngine *clone() const override { return new BakedIconEngine(m_live, m_baked); }

private:
    QIcon m_live;
    std::span<const BakedPicture> m_baked;
};

} // namespace

QIcon bakedIcon(QIcon live, std::span<const BakedPicture> baked)
{
    return QIcon(new BakedIconEngine(std::move(live), baked));
}

bool writeBakedIconSource(const QIcon &live, const QString &path, const QString &function, QString *error)
{
    QStringList namespaces = function.split(QStringLiteral("::"));
    const QString name = namespaces.takeLast();

    QByteArray source;
    QTextStream out(&source);
    out << "// Made when the program is built, from the live icon's drawing: do not edit.\n"
        << "#include \"kit/bakedicon.h\"\n\n";
    for (const QString &ns : namespaces)
        out << "namespace " << ns << " {\n";
    out << "\nnamespace {\n";
    for (const int side : kWindowIconSides) {
        const QImage image =
            live.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.size() != QSize(side, side)) {
            *error = QStringLiteral("the icon gave no %1 x %1 picture").arg(side);
            return false;
        }
        out << "const std::uint32_t side" << side << "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            out << "\n   ";
            for (int x = 0; x < side; ++x)
                out << " 0x" << QString::number(row[x], 16) << "u,";
        }
        out << "\n};\n";
    }
    out << "const kit::BakedPicture pictures[] = {";
    for (const int side : kWindowIconSides)
        out << "{" << side << ", side" << side << "}, ";
    out << "};\n} // namespace\n\n"
        << "std::span<const kit::BakedPicture> " << name << "()\n{\n    return pictures;\n}\n\n";
    for (auto ns = namespaces.crbegin(); ns != namespaces.crend(); ++ns)
        out << "} // namespace " << *ns << "\n";
    out.flush();
    if (const auto failed = kit::save::saveFile(path, source)) {
        *error = failed->reason;
        return false;
    }
    return true;
}

int bakeIconMain(int argc, char **argv, QIcon (*live)(), const char *function)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE\n", argv[0]);
        return 2;
    }
    QString error;
    if (!writeBakedIconSource(live(), QString::fromLocal8Bit(argv[1]), QString::fromLatin1(function), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace kit
