#pragma once

#include <QLineEdit>
#include <QPointer>

namespace common {

// One-line field for numbers. Only the digits, the comma and Backspace get
// through as typed characters; every other character (Enter, a period, a
// letter, Ctrl+V) is swallowed. Keys that type nothing (arrows, Delete, Tab)
// keep their usual meaning.
//
// Enter either moves the focus to the next field of the caller's chain
// (setEnterNext) or does nothing; enterPressed() fires in both cases so a
// dialog can react to Enter in its last field.
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget *parent = nullptr);

    void setEnterNext(QWidget *next) { m_next = next; }
    QWidget *enterNext() const { return m_next; }

    // True for the characters the field lets through.
    static bool admits(const QString &typed);

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_next;
};

} // namespace common
