#pragma once

// The journal window both trainers open from "Работа" → "Журнал": a
// non-modal window beside the main window with the tabs "События", "Рабочие
// токи" and "Токи КЗ" (the last two shaped as the report's tables of
// readings), live while the student works, with saving to a spreadsheet
// file, copying to the clipboard, clearing and deleting readings.

#include "journal.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace kit::journal {

class JournalTableModel;

class JournalWindow final : public QWidget {
    Q_OBJECT
public:
    enum Tab { EventsTab, WorkingTab, FaultsTab, TabCount };

    // `trainerTitle` names the trainer in the window's title.
    JournalWindow(Journal &journal, const QString &trainerTitle, QWidget *parent = nullptr);
    ~JournalWindow() override;

    // Asks where to save; the default is the standard save dialog. Returns
    // an empty path when the student cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    Tab currentTab() const;
    void setCurrentTab(Tab tab);
    QTableView *view(Tab tab) const;
    JournalTableModel *model(Tab tab) const;

    // Writes the visible tab to `path` as CSV. On failure the student is
    // told, naming the file, and a file already there stays as it was.
    bool saveVisibleTab(const QString &path);

    // What "Записать замер" does: records the ammeters as they read now.
    void setRecorder(std::function<void()> recorder) { record_ = std::move(recorder); }

    // The selected rows of the visible tab in the table's order.
    std::vector<std::size_t> selectedRows() const;

    // The events' filter: a kind (-1 for all, else an EventGroup) and a
    // text any cell must hold, case aside.
    void setEventFilter(int group, const QString &text);

    // A fault's group in "События" folded (its children hidden) or open;
    // `fault` is its number, as its header shows it. Groups start open.
    bool faultFolded(int fault) const;
    void setFaultFolded(int fault, bool folded);

public slots:
    // Shows the window where it was last, or beside its parent the first
    // time, and brings it to the front.
    void present();
    void saveClicked();   // "Сохранить…"
    void copyClicked();   // "Копировать"
    void clearClicked();  // "Очистить"
    void deleteClicked(); // "Удалить строки"
    void recordClicked(); // "Записать замер"

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureBuilt() const;
    void build();
    RowTable &visibleTable() const;
    ReadingTable *visibleReadings() const;
    // Fits the columns to their texts and follows the newest rows, once for
    // a burst of changes.
    void refreshSoon();
    void refresh();
    void updateButtons();
    // Folds or opens the group the events' row heads; false if it heads none.
    bool toggleGroupAt(const QModelIndex &index);

    Journal &journal_;
    QString title_;
    FileChooser chooseFile_;
    std::function<void()> record_;
    QTabWidget *tabs_ = nullptr;
    QTableView *views_[TabCount] = {};
    // "События" shows through a filter by kind and a search box.
    QSortFilterProxyModel *eventFilter_ = nullptr;
    QComboBox *kindBox_ = nullptr;
    QLineEdit *searchBox_ = nullptr;
    QWidget *filterRow_ = nullptr;
    JournalTableModel *models_[TabCount] = {};
    QPushButton *deleteButton_ = nullptr;
    QPushButton *recordButton_ = nullptr;
    QByteArray geometry_;
    bool followEnd_[TabCount] = {true, true, true};
    bool refreshPending_ = false;
};

// The "Журнал" command for a main window's menu and tool bar: the journal
// icon, and it presents the window.
QAction *makeJournalAction(JournalWindow &window, QObject *parent);

} // namespace kit::journal
