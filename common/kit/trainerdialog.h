#pragma once

// The windows a trainer opens beside its main window: the variant dialog,
// the settings panel, the assignment, the about box and the input-error
// message. One base for both trainers; what differs between their windows
// is said per window, when it is built.

#include <QDialog>

namespace kit {

class TrainerDialog : public QDialog {
    Q_OBJECT
public:
    // The frame of a fixed-size window of the design: a title and a close
    // button, no resizing. A window adds what its design has beyond that.
    static constexpr Qt::WindowFlags FixedSize =
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    // Escape closes the window as "Отмена" would (a numeric field keeps the
    // key to itself), or is no command in this window.
    enum class Escape { Closes, Ignored };

    // How the window comes up when shown:
    // - AsDialog: centred over its owner unless it was moved, and its last
    //   focused field is entered as by the Tab key, which selects the text.
    // - AsWindow: where it was put, with its fields as the student left them.
    enum class Showing { AsDialog, AsWindow };

    Escape escape() const { return m_escape; }
    Showing showing() const { return m_showing; }

    void setVisible(bool visible) override;

protected:
    // flags hold the window type: Qt::Dialog, or Qt::Window where the window
    // must be announced to the window manager as an ordinary window.
    TrainerDialog(QWidget *parent, Qt::WindowFlags flags, Escape escape, Showing showing);

    // Enter never clicks a default button here: the fields pass the keyboard
    // on along their own Enter chains.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Escape m_escape;
    Showing m_showing;
};

} // namespace kit
