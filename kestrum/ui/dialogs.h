#pragma once

// The three small windows of the directional trainer: the assignment, the
// input-error dialog and the about box. Each is created once at start,
// hidden, and keeps its state between showings.

#include <QDialog>

class QLabel;

namespace kestrum {

class SpeedButton;

// "Задание на работу": the six steps of the work. "Понятно" reveals the
// variant commands of the main window (signal understood()), the close box
// does not.
class TFormZadan : public QDialog
{
    Q_OBJECT
public:
    explicit TFormZadan(QWidget *parent = nullptr);

    SpeedButton *understoodButton() const { return m_button; }
    QLabel *page() const { return m_page; }

    // The assignment as rich text: heading in navy, menu paths in bold green,
    // fault points in red.
    static QString assignmentHtml();

signals:
    void understood();

public slots:
    void SpeedButton1Click();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton1MouseMove();
    void FormMouseMove();
    void Image1MouseMove();

    QLabel *m_page = nullptr;
    SpeedButton *m_button = nullptr;
};

// "Сообщение об ошибке": names the field that was left empty. Callers set the
// name and show it modally, then put the focus into that field.
class TFormFault : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFault(QWidget *parent = nullptr);

    void setFieldName(const QString &name);
    QString fieldName() const;
    // Sets the name and shows the dialog modally until "OK" or the close box.
    void showForField(const QString &name);

    SpeedButton *okButton() const { return m_ok; }

public slots:
    void SpeedButton1Click();

private:
    QLabel *m_field = nullptr; // StaticText3
    SpeedButton *m_ok = nullptr;
};

// "О программе".
class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    SpeedButton *okButton() const { return m_ok; }

public slots:
    void SpeedButton1Click();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SpeedButton1MouseMove();
    void FormMouseMove();

    SpeedButton *m_ok = nullptr;
};

} // namespace kestrum
