// relaylab-key: the teacher's answer key to the laboratory works.

#include "keyprogram.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// The teacher reads only the key's own messages; Qt's notes about the
// display-less platform are not for them.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietQt);
    // A command-line tool: lay out the PDF without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return key::runKeyProgram(arguments, out, err);
}
