#pragma once

// The base of both trainers' main windows: the commands their menus, tool
// bars and "Закрыть" buttons share, the same in both. Each trainer wires the
// controls of its own design to these slots.

#include "kit/desktop.h"

#include <QMainWindow>

namespace kit {

class TrainerMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // desktop must outlive the window; the documents are fixed against the
    // working directory as the window is made.
    TrainerMainWindow(Desktop &desktop, const DocumentTable &documents, QWidget *parent = nullptr,
                      Qt::WindowFlags flags = {});

public slots:
    void newReportClicked();  // the report template, opened as it stands
    void openReportClicked(); // an existing report the student chooses
    void helpClicked();       // the help file
    void closeClicked();      // closes the trainer

private:
    DocumentCommands m_documents;
};

} // namespace kit
