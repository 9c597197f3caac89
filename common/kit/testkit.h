#pragma once

// What the window tests of every program share: a desktop that records
// instead of launching, one answerer for modal windows, one way to find a
// control by design name (kit/findcontrol.h), and the named colours to
// compare with (kit::palette).

#include "kit/bakedicon.h"
#include "kit/desktop.h"
#include "kit/findcontrol.h"
#include "kit/palette.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace kit::testing {

// Where a window icon painted when the program was built differs from its
// live icon painted now; empty when every side the window system is handed
// is there, pixel for pixel the same.
inline QString bakedIconDiffers(const QIcon &live, std::span<const BakedPicture> baked)
{
    if (baked.size() != kWindowIconSides.size())
        return QStringLiteral("%1 sides baked").arg(baked.size());
    for (size_t i = 0; i < baked.size(); ++i) {
        const int side = baked[i].side;
        if (side != kWindowIconSides[i])
            return QStringLiteral("side %1 baked where %2 is handed over").arg(side).arg(kWindowIconSides[i]);
        const QImage painted =
            live.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage stored(reinterpret_cast<const uchar *>(baked[i].pixels), side, side, side * 4,
                            QImage::Format_ARGB32_Premultiplied);
        if (painted != stored)
            return QStringLiteral("the %1 x %1 picture differs").arg(side);
    }
    return {};
}

// What a number field takes at its extremes, as a student may type it: the
// largest a double holds in full, three hundred digits, the smallest with
// all its zeros, an exponent. Every window that shows or uses such a value
// must finish with texts of bounded length.
struct TypedNumber {
    const char *name;
    QString text;
};
inline std::vector<TypedNumber> extremeNumbers()
{
    return {{"largest", QStringLiteral("1") + QString(308, QLatin1Char('0'))},
            {"300 digits", QString(300, QLatin1Char('9'))},
            {"smallest", QStringLiteral("0,") + QString(299, QLatin1Char('0')) + QStringLiteral("1")},
            {"exponent", QStringLiteral("1e9")}};
}

class RecordingDesktop : public Desktop {
public:
    void openDocument(const QString &absolutePath) override { opened << absolutePath; }
    QString chooseReport(QWidget *, const ReportQuestion &question) override
    {
        reportQuestions << question;
        return reportAnswer;
    }
    void conversionError(QWidget *, const QString &text) override { conversionErrors << text; }

    QStringList opened;
    QList<ReportQuestion> reportQuestions;
    QString reportAnswer; // what the open-report dialog answers
    QStringList conversionErrors;
};

// While alive, answers every modal window as it appears: runs the answer on
// it (if any), then closes it if it is still shown. A test makes one before
// the step that shows the window, so the step's nested event loop runs it.
class ModalAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(Answer answer = {})
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answerShownModal(); });
        m_timer.start();
    }

    int answered() const { return m_answered; }

private:
    void answerShownModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // An answer may itself show a modal window and wait for it; the one
        // being answered is not answered again meanwhile.
        if (!modal || !modal->isVisible() || m_busy.contains(modal))
            return;
        m_busy << modal;
        ++m_answered;
        if (m_answer)
            m_answer(modal);
        if (modal->isVisible())
            modal->close();
        m_busy.removeOne(modal);
    }

    Answer m_answer;
    QTimer m_timer;
    int m_answered = 0;
    QList<QWidget *> m_busy;
};

} // namespace kit::testing
