#include "journalwindow.h"

#include "kit/placement.h"
#include "kit/save/savefile.h"

#include "journalicon.h"
#include "journaltablemodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QFont>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace kit::journal {

namespace {

const char *const kTabTitles[] = {"События", "Рабочие токи", "Токи КЗ"};
const char *const kFileNames[] = {"События.csv", "Рабочие токи.csv", "Токи КЗ.csv"};

// The smallest the window wants to become to stand beside the main window:
// the events' four columns and a few rows still read without scrolling. On a
// screen too small for that it shrinks further, to the strip the trainer
// leaves free, rather than hide any of the trainer's controls.
constexpr QSize kSmallest(480, 240);


QString defaultChooser(QWidget *parent, const QString &suggestedPath)
{
    QFileDialog dialog(parent, QStringLiteral("Сохранить журнал"), suggestedPath,
                       QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)"));
    dialog.setObjectName(QStringLiteral("journalSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QTableView *makeView(QAbstractItemModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setAlternatingRowColors(true);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    // Rows of one height let the view place any of 100 000 rows at once.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// Asked of the events' rows: true for a fault group's child (a pick-up, a
// trip, an opening while the fault is fed), which reads indented under the
// group's header.
constexpr int kGroupChildRole = Qt::UserRole + 1;

// Indents a fault group's children in the events' text column, as a tree
// shows them, by an empty decoration: the row's background and selection
// still fill the whole cell.
class GroupChildDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(kGroupChildRole).toBool())
            return;
        const QWidget *view = option->widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(style->pixelMetric(QStyle::PM_TreeViewIndentation, option, view), 1);
        option->icon = QIcon();
    }
};

// The events a student asked to see: of one kind, holding a text, with the
// faults' groups folded or open. A group's header shows when it or any of
// its children passes the filter; its children only while it is open.
class EventFilterModel final : public QSortFilterProxyModel {
public:
    EventFilterModel(const EventLog &log, QObject *parent)
        : QSortFilterProxyModel(parent)
        , log_(log) {}

    void set(int group, const QString &text)
    {
        group_ = group;
        text_ = text.trimmed();
        invalidateRowsFilter();
    }
    bool active() const { return group_ >= 0 || !text_.isEmpty(); }

    bool folded(int fault) const { return folded_.contains(fault); }
    void setFolded(int fault, bool folded)
    {
        if (fault <= 0 || this->folded(fault) == folded)
            return;
        if (folded)
            folded_.insert(fault);
        else
            folded_.remove(fault);
        invalidateRowsFilter();
        // The header's mark changes with it.
        const QModelIndex source = sourceModel()->index(headerRow(fault), EventLog::Text);
        if (source.isValid())
            emit dataChanged(mapFromSource(source), mapFromSource(source));
    }
    void unfoldAll()
    {
        folded_.clear();
        invalidateRowsFilter();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QModelIndex source = mapToSource(index);
        const auto r = static_cast<std::size_t>(source.row());
        if (role == kGroupChildRole)
            return source.isValid() && r < log_.rowCount() && log_[r].fault > 0 && !log_.groupHeader(r);
        if (!source.isValid() || r >= log_.rowCount() || !log_.groupHeader(r) || log_[r].fault <= 0)
            return QSortFilterProxyModel::data(index, role);
        const bool closed = folded(log_[r].fault);
        if (role == Qt::DisplayRole && index.column() == EventLog::Text)
            return (closed ? QStringLiteral("▸ ") : QStringLiteral("▾ ")) +
                   QSortFilterProxyModel::data(index, role).toString();
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::AccessibleDescriptionRole)
            return closed ? QStringLiteral("Группа КЗ свёрнута; Enter или двойной щелчок — развернуть")
                          : QStringLiteral("Группа КЗ развёрнута; Enter или двойной щелчок — свернуть");
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        const auto r = static_cast<std::size_t>(row);
        if (r >= log_.rowCount())
            return false;
        const Event &e = log_[r];
        if (e.fault > 0 && log_.groupHeader(r)) {
            if (!active() || matches(r))
                return true;
            for (std::size_t c = r + 1; c < log_.rowCount() && log_[c].fault == e.fault && !log_.groupHeader(c); ++c)
                if (matches(c))
                    return true;
            return false;
        }
        if (e.fault > 0 && folded(e.fault))
            return false;
        if (matches(r))
            return true;
        // A search that finds a group's header shows the whole group.
        if (e.fault > 0 && !text_.isEmpty() && kindMatches(r)) {
            const auto header = headerBefore(r);
            return header && textMatches(*header);
        }
        return false;
    }

public:
    // A child appended to a group whose header the filter hid may bring it
    // back; only the rows appended are looked at otherwise.
    void childAppended(std::size_t r)
    {
        if (!active() || r >= log_.rowCount() || log_[r].fault <= 0 || !matches(r))
            return;
        const auto header = headerBefore(r);
        if (header && !mapFromSource(sourceModel()->index(static_cast<int>(*header), 0)).isValid())
            invalidateRowsFilter();
    }

private:
    bool matches(std::size_t r) const { return kindMatches(r) && textMatches(r); }
    bool kindMatches(std::size_t r) const { return group_ < 0 || int(groupOf(log_[r].kind)) == group_; }
    bool textMatches(std::size_t r) const
    {
        if (text_.isEmpty())
            return true;
        for (int column = 0; column < log_.columnCount(); ++column)
            if (QString::fromStdString(log_.cell(r, column)).contains(text_, Qt::CaseInsensitive))
                return true;
        return false;
    }
    // The header of the group the row is a child of.
    std::optional<std::size_t> headerBefore(std::size_t r) const
    {
        const int fault = log_[r].fault;
        while (r > 0 && log_[r - 1].fault == fault) {
            --r;
            if (log_.groupHeader(r))
                return r;
        }
        return std::nullopt;
    }
    int headerRow(int fault) const
    {
        for (std::size_t r = 0; r < log_.rowCount(); ++r)
            if (log_[r].fault == fault && log_.groupHeader(r))
                return static_cast<int>(r);
        return -1;
    }

    const EventLog &log_;
    int group_ = -1;
    QString text_;
    QSet<int> folded_;
};

QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

} // namespace

JournalWindow::JournalWindow(Journal &journal, const QString &trainerTitle, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , journal_(journal)
    , title_(trainerTitle.isEmpty() ? QStringLiteral("Журнал") : QStringLiteral("Журнал — ") + trainerTitle)
    , chooseFile_(defaultChooser)
{
    setObjectName(QStringLiteral("journalWindow"));
    // Closing the main window ends the program even while the journal is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Nor does it stay behind when the main window closes: it belongs to it.
    if (parent)
        parent->window()->installEventFilter(this);
    setWindowTitle(title_);
    setAccessibleName(title_);
    setWindowIcon(journalIcon());

    resize(720, 420);
    // Set, so that the buttons' row does not keep the window from the free
    // strip of a small screen.
    setMinimumSize(160, 120);
}

// The tabs, tables and buttons are made when the window is first shown or
// asked about: most runs never open the journal, and its tables would
// otherwise cost the trainer a noticeable part of its start-up.
void JournalWindow::ensureBuilt() const
{
    if (!tabs_)
        const_cast<JournalWindow *>(this)->build();
}

void JournalWindow::build()
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("journalTabs"));
    RowTable *tables[TabCount] = {&journal_.events, &journal_.working, &journal_.faults};
    const char *viewNames[TabCount] = {"eventsView", "workingView", "faultsView"};
    for (int tab : {EventsTab, WorkingTab, FaultsTab}) {
        models_[tab] = new JournalTableModel(*tables[tab], this);
        QAbstractItemModel *shown = models_[tab];
        if (tab == EventsTab) {
            eventFilter_ = new EventFilterModel(journal_.events, this);
            eventFilter_->setSourceModel(models_[tab]);
            connect(models_[tab], &QAbstractItemModel::rowsInserted, eventFilter_,
                    [this](const QModelIndex &, int, int last) {
                        static_cast<EventFilterModel *>(eventFilter_)->childAppended(static_cast<std::size_t>(last));
                    });
            shown = eventFilter_;
        }
        views_[tab] = makeView(shown, QString::fromLatin1(viewNames[tab]), tabs_);
        views_[tab]->setAccessibleName(QString::fromUtf8(kTabTitles[tab]));
        tabs_->addTab(views_[tab], QString::fromUtf8(kTabTitles[tab]));

        QTableView *view = views_[tab];
        // A view scrolled to its last row keeps showing the newest rows.
        connect(models_[tab], &QAbstractItemModel::rowsAboutToBeInserted, view, [this, view, tab] {
            if (refreshPending_)
                return;
            const QScrollBar *bar = view->verticalScrollBar();
            followEnd_[tab] = bar->value() == bar->maximum();
        });
        connect(models_[tab], &QAbstractItemModel::rowsInserted, this, &JournalWindow::refreshSoon);
        connect(models_[tab], &QAbstractItemModel::modelReset, this, &JournalWindow::refreshSoon);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &JournalWindow::updateButtons);
    }
    views_[EventsTab]->setItemDelegateForColumn(EventLog::Text, new GroupChildDelegate(views_[EventsTab]));
    // A fault's group folds and opens by Enter or a double click on its header.
    connect(views_[EventsTab], &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { toggleGroupAt(index); });
    views_[EventsTab]->setAccessibleDescription(
        QStringLiteral("События по группам КЗ; Enter или двойной щелчок на строке «КЗ №…» сворачивает и "
                       "разворачивает группу"));

    auto *save = makeButton(QStringLiteral("Сохранить…"), QStringLiteral("journalSave"), this);
    auto *copy = makeButton(QStringLiteral("Копировать"), QStringLiteral("journalCopy"), this);
    deleteButton_ = makeButton(QStringLiteral("Удалить строки"), QStringLiteral("journalDelete"), this);
    auto *clear = makeButton(QStringLiteral("Очистить"), QStringLiteral("journalClear"), this);
    recordButton_ = makeButton(QStringLiteral("Записать замер"), QStringLiteral("journalRecord"), this);
    recordButton_->setToolTip(QStringLiteral("Записать показания амперметров в режиме «Измерен», "
                                             "даже если в отчёте нет строки для этого состояния сети"));
    auto *close = makeButton(QStringLiteral("Закрыть"), QStringLiteral("journalClose"), this);
    save->setToolTip(QStringLiteral("Сохранить открытую вкладку в файл CSV для электронной таблицы"));
    copy->setToolTip(QStringLiteral("Копировать выделенные строки (все, если ничего не выделено); "
                                    "замеры — столбцами таблицы отчёта"));
    deleteButton_->setToolTip(QStringLiteral("Удалить выделенные замеры"));
    clear->setToolTip(QStringLiteral("Удалить все строки открытой вкладки"));
    connect(save, &QPushButton::clicked, this, &JournalWindow::saveClicked);
    connect(copy, &QPushButton::clicked, this, &JournalWindow::copyClicked);
    connect(deleteButton_, &QPushButton::clicked, this, &JournalWindow::deleteClicked);
    connect(clear, &QPushButton::clicked, this, &JournalWindow::clearClicked);
    connect(recordButton_, &QPushButton::clicked, this, &JournalWindow::recordClicked);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    for (QTableView *view : views_)
        view->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {recordButton_, save, copy, deleteButton_, clear})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("journalKind"));
    kindBox_->setAccessibleName(QStringLiteral("Вид событий"));
    kindBox_->addItem(QStringLiteral("Все события"), -1);
    for (int group = 0; group < kEventGroupCount; ++group)
        kindBox_->addItem(QString::fromStdString(groupName(EventGroup(group))), group);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("journalSearch"));
    searchBox_->setAccessibleName(QStringLiteral("Поиск"));
    searchBox_->setPlaceholderText(QStringLiteral("Поиск"));
    searchBox_->setClearButtonEnabled(true);
    const auto applyFilter = [this] { setEventFilter(kindBox_->currentData().toInt(), searchBox_->text()); };
    connect(kindBox_, &QComboBox::currentIndexChanged, this, applyFilter);
    connect(searchBox_, &QLineEdit::textChanged, this, applyFilter);
    filterRow_ = new QWidget(this);
    auto *filters = new QHBoxLayout(filterRow_);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(kindBox_);
    filters->addWidget(searchBox_, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterRow_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    connect(tabs_, &QTabWidget::currentChanged, this, &JournalWindow::updateButtons);
    updateButtons();
}

void JournalWindow::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

JournalWindow::~JournalWindow() = default;

JournalWindow::Tab JournalWindow::currentTab() const
{
    ensureBuilt();
    const int index = tabs_->currentIndex();
    return index > EventsTab && index < TabCount ? Tab(index) : EventsTab;
}

void JournalWindow::setCurrentTab(Tab tab)
{
    ensureBuilt();
    tabs_->setCurrentIndex(tab);
}

QTableView *JournalWindow::view(Tab tab) const
{
    ensureBuilt();
    return views_[tab];
}

JournalTableModel *JournalWindow::model(Tab tab) const
{
    ensureBuilt();
    return models_[tab];
}

RowTable &JournalWindow::visibleTable() const { return models_[currentTab()]->table(); }

ReadingTable *JournalWindow::visibleReadings() const
{
    switch (currentTab()) {
    case WorkingTab:
        return &journal_.working;
    case FaultsTab:
        return &journal_.faults;
    default:
        return nullptr;
    }
}

std::vector<std::size_t> JournalWindow::selectedRows() const
{
    std::vector<std::size_t> rows;
    const Tab tab = currentTab();
    for (const QModelIndex &index : views_[tab]->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(tab == EventsTab ? eventFilter_->mapToSource(index).row() : index.row()));
    // Nothing selected under a filter: the rows it shows.
    if (rows.empty() && tab == EventsTab && static_cast<EventFilterModel *>(eventFilter_)->active())
        for (int row = 0; row < eventFilter_->rowCount(); ++row)
            rows.push_back(static_cast<std::size_t>(eventFilter_->mapToSource(eventFilter_->index(row, 0)).row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void JournalWindow::setEventFilter(int group, const QString &text)
{
    ensureBuilt();
    static_cast<EventFilterModel *>(eventFilter_)->set(group, text);
}

bool JournalWindow::faultFolded(int fault) const
{
    ensureBuilt();
    return static_cast<EventFilterModel *>(eventFilter_)->folded(fault);
}

void JournalWindow::setFaultFolded(int fault, bool folded)
{
    ensureBuilt();
    static_cast<EventFilterModel *>(eventFilter_)->setFolded(fault, folded);
}

bool JournalWindow::toggleGroupAt(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != eventFilter_)
        return false;
    const auto r = static_cast<std::size_t>(eventFilter_->mapToSource(index).row());
    if (r >= journal_.events.rowCount() || !journal_.events.groupHeader(r) || journal_.events[r].fault <= 0)
        return false;
    const int fault = journal_.events[r].fault;
    setFaultFolded(fault, !faultFolded(fault));
    return true;
}

bool JournalWindow::saveVisibleTab(const QString &path)
{
    const auto error = kit::save::saveFile(
        path, QByteArray::fromStdString(datedCsv(visibleTable(), journal_.events.wallNow())));
    if (!error)
        return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    kit::save::failureText(QStringLiteral("журнал в файл"), path, *error), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("journalSaveError"));
    box.exec();
    return false;
}

void JournalWindow::present()
{
    if (!geometry_.isEmpty())
        restoreGeometry(geometry_);
    else if (!isVisible())
        kit::placeBeside(this, parentWidget() ? parentWidget()->window() : nullptr, kSmallest);
    show();
    raise();
    activateWindow();
}

void JournalWindow::saveClicked()
{
    const QString suggested = kit::save::suggestedPath(QString::fromUtf8(kFileNames[currentTab()]));
    const QString path = chooseFile_ ? chooseFile_(this, suggested) : QString();
    if (!path.isEmpty())
        saveVisibleTab(path);
}

void JournalWindow::copyClicked()
{
    // No selection gives an empty list, which the text forms read as all rows.
    std::vector<std::size_t> rows = selectedRows();
    // A filter that lets nothing through: the header alone (the forms leave
    // out a row past the end).
    if (rows.empty() && currentTab() == EventsTab && static_cast<EventFilterModel *>(eventFilter_)->active())
        rows.push_back(std::numeric_limits<std::size_t>::max());
    auto *mime = new QMimeData;
    // Readings go out as the report's table has them, to paste into its rows.
    if (const ReadingTable *readings = visibleReadings()) {
        mime->setText(QString::fromStdString(readings->templateText(rows)));
    } else {
        mime->setText(QString::fromStdString(kit::tables::toTabSeparated(visibleTable(), rows)));
        mime->setHtml(QString::fromStdString(kit::tables::toHtmlTable(visibleTable(), rows, kHtmlForm)));
    }
    QApplication::clipboard()->setMimeData(mime);
}

void JournalWindow::clearClicked()
{
    if (visibleTable().rowCount() == 0)
        return;
    QMessageBox box(QMessageBox::Question, title_,
                    QStringLiteral("Очистить вкладку «%1»? Удалённые строки не восстановить.")
                        .arg(QString::fromUtf8(kTabTitles[currentTab()])),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("journalClearQuestion"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    if (ReadingTable *readings = visibleReadings())
        readings->clear();
    else {
        journal_.events.clear();
        static_cast<EventFilterModel *>(eventFilter_)->unfoldAll();
    }
}

void JournalWindow::deleteClicked()
{
    if (ReadingTable *readings = visibleReadings())
        readings->erase(selectedRows());
}

void JournalWindow::recordClicked()
{
    if (record_)
        record_();
}

void JournalWindow::updateButtons()
{
    const bool readings = visibleReadings() != nullptr;
    deleteButton_->setVisible(readings);
    deleteButton_->setEnabled(readings && views_[currentTab()]->selectionModel()->hasSelection());
    recordButton_->setVisible(readings);
    filterRow_->setVisible(!readings);
}

void JournalWindow::refreshSoon()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, &JournalWindow::refresh);
}

void JournalWindow::refresh()
{
    refreshPending_ = false;
    if (!isVisible())
        return;
    // The header measures a sample of the rows (the visible ones and up to a
    // thousand others), so this stays quick with a long journal. The last
    // column is left to the header, which stretches it over what remains of
    // the view: its texts (a settings hand-over lists every pickup) may be
    // far longer than the window and show elided, whole in their tooltips.
    for (int tab : {EventsTab, WorkingTab, FaultsTab}) {
        for (int column = 0; column + 1 < models_[tab]->columnCount(); ++column)
            views_[tab]->resizeColumnToContents(column);
        if (followEnd_[tab])
            views_[tab]->scrollToBottom();
    }
}

bool JournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (parentWidget() && watched == parentWidget()->window() && event->type() == QEvent::Close)
        close();
    if (event->type() == QEvent::KeyPress && std::find(std::begin(views_), std::end(views_), watched) != std::end(views_)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyClicked();
            return true;
        }
        if (watched == views_[EventsTab] && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            const QModelIndex current = views_[EventsTab]->currentIndex();
            const auto r = current.isValid() ? static_cast<std::size_t>(eventFilter_->mapToSource(current).row())
                                             : journal_.events.rowCount();
            if (r < journal_.events.rowCount() && journal_.events.groupHeader(r) && journal_.events[r].fault > 0) {
                setFaultFolded(journal_.events[r].fault, key->key() == Qt::Key_Left);
                return true;
            }
        }
        if (key->matches(QKeySequence::Delete) && visibleReadings()) {
            deleteClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::hideEvent(QHideEvent *event)
{
    geometry_ = saveGeometry();
    QWidget::hideEvent(event);
}

void JournalWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshSoon();
}

QAction *makeJournalAction(JournalWindow &window, QObject *parent)
{
    auto *action = new QAction(journalIcon(), QStringLiteral("Журнал"), parent);
    action->setObjectName(QStringLiteral("journalAction"));
    action->setToolTip(QStringLiteral("Журнал событий и замеров"));
    QObject::connect(action, &QAction::triggered, &window, &JournalWindow::present);
    return action;
}

} // namespace kit::journal
