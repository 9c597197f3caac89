/*
 * Turns the main window's slots into calls on one DocumentCommands member, which the constructor
 * builds from the desktop and the document table; closing goes to QWidget::close() instead.
 */
#include "trainermainwindow.h"

namespace kit {

TrainerMainWindow::TrainerMainWindow(Desktop &desktop, const DocumentTable &documents, QWidget *parent,
                                     Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_documents(desktop, documents)
{
}

void TrainerMainWindow::newReportClicked()
{
    m_documents.newReport();
}

void TrainerMainWindow::openReportClicked()
{
    m_documents.openReport(this);
}

void TrainerMainWindow::helpClicked()
{
    m_documents.help();
}

void TrainerMainWindow::closeClicked()
{
    close();
}

} // namespace kit
