#pragma once

// The panel's modal questions and messages behind one seam, so tests can
// answer them without a blocking dialog.

#include <QString>

class QWidget;

namespace kestrum {

class SettingsPrompts {
public:
    virtual ~SettingsPrompts() = default;

    // A file name for saving or loading, or an empty string when the student
    // cancels. startDir is where the dialog opens.
    virtual QString saveFileName(QWidget *parent, const QString &startDir) = 0;
    virtual QString openFileName(QWidget *parent, const QString &startDir) = 0;

    // A failed open, read or write; text is the Russian message.
    virtual void fileError(QWidget *parent, const QString &text) = 0;

    // A field text that is not a number (the platform's conversion error).
    virtual void conversionError(QWidget *parent, const QString &text) = 0;
};

// The real dialogs: Qt's file dialogs with the filter "Файлы настроек
// (*.ust)", default suffix "ust", no overwrite question (replacing a file
// is what the student asked for); the open dialog lets a name be typed that
// does not exist (the load then reports it).
class DesktopSettingsPrompts : public SettingsPrompts {
public:
    QString saveFileName(QWidget *parent, const QString &startDir) override;
    QString openFileName(QWidget *parent, const QString &startDir) override;
    void fileError(QWidget *parent, const QString &text) override;
    void conversionError(QWidget *parent, const QString &text) override;
};

} // namespace kestrum
