// The Qt view of a browse list.
#include "qtui/browse_view.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <map>

#include "br/browser.h"
#include "br/strings.h"
#include "qt/control_widgets.h"
#include "qtui/qt_text_p.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace qvx {

namespace {

using br::Browser;

// Decides the alignment of a column's cells; a type not listed, such as text or memo, is aligned
// left.
bool numeric(int type)
{
    switch (type) {
    case QVT_BYTE:
    case QVT_LONG:
    case QVT_SHORT:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_DOUBLE:
    case QVT_CURRENCY: return true;
    default: return false;
    }
}

// The list's rows as a table: the view asks only for the rows in sight,
// which the model reads in blocks.
class RowsModel : public QAbstractTableModel {
public:
    // Keeps a reference, so the browser must outlive the model. The mapping is built at once
    // because columnOf depends on it.
    explicit RowsModel(Browser& b) : m_b(b) { columnsChanged(); }

    void columnsChanged()
    {
        // m_visible maps table columns to browser columns: with columns 0, 1, 2 and column 1
        // hidden it holds {0, 2}, so table column 1 is browser column 2.
        m_visible.clear();
        for (size_t i = 0; i < m_b.columns().size(); ++i)
            if (!m_b.columns()[i].hidden) m_visible.push_back(static_cast<int>(i));
    }
    void reset()
    {
        // The mapping changes inside the reset, so the view does not work with old indexes on new
        // columns.
        beginResetModel();
        columnsChanged();
        endResetModel();
    }
    // Does no range check; callers pass a section below m_visible.size().
    int columnOf(int visible) const { return m_visible[static_cast<size_t>(visible)]; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells of a table have no children. A negative count from
        // the browser is shown as an empty list.
        return parent.isValid() ? 0 : static_cast<int>(std::max(0L, m_b.rowCount()));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_visible.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int col = columnOf(index.column());
        const br::Column& c = m_b.columns()[static_cast<size_t>(col)];
        switch (role) {
        case Qt::DisplayRole: {
            // Must come before the comparison below: fetching the row may read a block and thereby
            // raise the correction count.
            const br::ListRow* r = m_b.row(index.row());
            if (m_b.positionCorrections() != m_corrections) {
                // Reading corrected estimated positions: shown anew once painting is done.
                m_corrections = m_b.positionCorrections();
                // Queued because a model reset inside data() would pull the rows away from the
                // view while it is painting them.
                if (corrected) QMetaObject::invokeMethod(const_cast<RowsModel*>(this), corrected, Qt::QueuedConnection);
            }
            // Tested after the correction check, so a row that cannot be had still lets the
            // refresh be queued; its cell stays empty.
            if (!r) return {};
            // The texts are indexed by browser column, hidden ones included, hence col and not
            // index.column().
            QString text = qs(r->texts[static_cast<size_t>(col)]);
            // Three spaces a level: a row at level 2 is indented by six.
            if (col == m_b.treeColumn()) text.prepend(QString(r->level * 3, QChar(' ')));
            return text;
        }
        case Qt::TextAlignmentRole:
            // The field type is asked for only when the column is a field; other columns are
            // aligned left.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (c.field && numeric(GetFieldType(m_b.record(), c.id)) ? Qt::AlignRight
                                                                                             : Qt::AlignLeft));
        case Qt::FontRole:
            if (m_b.marked(index.row())) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= static_cast<int>(m_visible.size()))
            return {};
        return qs(m_b.columns()[static_cast<size_t>(columnOf(section))].title);
    }

    std::function<void()> corrected;  // the rows' positions changed while they were read

private:
    Browser& m_b;
    std::vector<int> m_visible;
    // Correction count last seen by data(); mutable because data() is const.
    mutable std::uint64_t m_corrections = 0;
};

// Window on one Browser, built from its commands and definition and then kept in step through the
// observer methods. User actions go to the browser, and its changes come back as rowsChanged,
// currentChanged or settingsChanged. m_syncing is set while these methods move the widgets, so
// that the resulting selection signals are not taken for user input and sent to the browser again.
class BrowseView : public QDialog, public br::BrowseObserver {
public:
    BrowseView(Browser& b, QWidget* parent) : QDialog(parent), m_b(b), m_model(b)
    {
        setWindowTitle(qs(b.title()));
        auto* layout = new QVBoxLayout(this);
        buildToolbar(layout);
        buildSearch(layout);
        auto* split = new QSplitter(Qt::Horizontal, this);
        // Without a lookup list m_tree stays null, as m_memo does without a memo field; both are
        // tested before use.
        if (b.definition().linkKind == kBrowseLookup) buildTree(split);
        buildTable(split);
        layout->addWidget(split, 1);
        if (b.memoField()) {
            m_memo = new QPlainTextEdit(this);
            m_memo->setObjectName("memo");
            m_memo->setReadOnly(true);
            m_memo->setMaximumHeight(80);
            layout->addWidget(m_memo);
        }
        resize(720, 460);
        // Registered once the widgets exist, because the observer methods use m_table without a
        // test.
        m_b.setObserver(this);
        m_model.corrected = [this] { rowsChanged(); };
        currentChanged();
        settingsChanged();
    }
    // The browser lives longer than the view and must not keep a pointer to it.
    ~BrowseView() override { m_b.setObserver(nullptr); }

    // ---- the model's changes
    void rowsChanged() override
    {
        // The old value is restored instead of false, so a nested call cannot clear the flag while
        // an outer one still relies on it.
        const bool was = m_syncing;
        m_syncing = true;
        m_model.reset();
        m_syncing = was;
        // The reset has dropped the table's current row, so it is set again from the browser.
        currentChanged();
    }
    void currentChanged() override
    {
        const bool was = m_syncing;
        m_syncing = true;
        const long cur = m_b.current();
        // Without a current row the table's selection is left alone; without visible columns there
        // is no valid index to select.
        if (cur >= 0 && m_model.columnCount() > 0) {
            QModelIndex at = m_model.index(static_cast<int>(cur), 0);
            m_table->setCurrentIndex(at);
            m_table->scrollTo(at);
        }
        // The model sends no dataChanged, so changed marks become visible through this repaint.
        m_table->viewport()->update();
        if (m_memo) m_memo->setPlainText(qs(m_b.memoText()));
        m_syncing = was;
    }
    void settingsChanged() override
    {
        setWindowTitle(qs(m_b.title()));
        if (m_searchLabel) m_searchLabel->setText(qs(m_b.searchCaption()));
        for (auto& [id, action] : m_actions) {
            const br::Command* c = m_b.command(id);
            // A command the browser no longer knows is hidden and disabled, and keeps its last
            // text.
            action->setVisible(c && c->visible);
            action->setEnabled(c && c->enabled);
            if (!c) continue;
            action->setText(qs(c->text));
            // Comes before setChecked, since Qt shows a mark only on a checkable action. Buttons
            // outside a menu are not made checkable.
            action->setCheckable(c->menu && c->checked);
            action->setChecked(c->checked);
        }
        if (m_tree) fillTree();
        // Precedes sizeColumns, which goes by the new set of visible columns.
        m_model.reset();
        sizeColumns();
        currentChanged();
    }

protected:
    void reject() override
    {
        // Escape and the window's close button arrive here. The list's own close command gets the
        // first chance to end it; if that is unusable or leaves the list open, end(0) does so. The
        // window then closes with the list's end code instead of Qt's plain rejected result.
        if (!m_b.ended()) {
            if (m_b.commandUsable(BRCMD_CLOSE)) m_b.runCommand(BRCMD_CLOSE);
            if (!m_b.ended()) m_b.end(0);
        }
        QDialog::done(m_b.endCode());
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_table && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                after(m_b.activate());
                // Reports the key as handled, so neither the table nor the dialog acts on Enter as
                // well.
                return true;
            }
            if (key->key() == Qt::Key_Space && m_b.allows(BRF_MULTISELECT)) {
                m_b.toggleMark(m_b.current());
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void buildToolbar(QVBoxLayout* layout)
    {
        auto* bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setIconSize(QSize(16, 16));
        // The order of the commands matters: a button must come before the entries of its menu,
        // because menuOf looks it up among the actions already made.
        for (const br::Command& c : m_b.commands()) {
            // A menu's entry goes into the menu of its button.
            QAction* a = c.menu ? menuOf(bar, c.menu)->addAction(qs(c.text)) : bar->addAction(qs(c.text));
            if (c.picture) a->setIcon(LibraryIcon(c.pictureModule, c.picture, c.text));
            a->setObjectName(QString("command%1").arg(c.id));
            // Copied so that the handler, which runs long after this loop, does not hold a
            // reference to c.
            const WORD id = c.id;
            connect(a, &QAction::triggered, this, [this, id] { after(m_b.runCommand(id)); });
            m_actions[id] = a;
        }
        layout->addWidget(bar);
    }
    QMenu* menuOf(QToolBar* bar, WORD button)
    {
        // at() throws when the button has no action yet.
        QAction* owner = m_actions.at(button);
        // The first entry creates the menu and later ones join it. InstantPopup opens it on a
        // simple click.
        if (!owner->menu()) {
            owner->setMenu(new QMenu(this));
            if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(owner)))
                tool->setPopupMode(QToolButton::InstantPopup);
        }
        return owner->menu();
    }
    void buildSearch(QVBoxLayout* layout)
    {
        if (!m_b.allows(BRF_SEARCH) && !m_b.alphaField()) return;
        auto* row = new QHBoxLayout();
        if (m_b.allows(BRF_SEARCH)) {
            m_searchLabel = new QLabel(qs(m_b.searchCaption()), this);
            auto* field = new QLineEdit(this);
            field->setObjectName("search");
            // textEdited reports typing, not text set by the program.
            connect(field, &QLineEdit::textEdited, this, [this](const QString& t) { m_b.search(t.toStdString()); });
            row->addWidget(m_searchLabel);
            row->addWidget(field, 1);
        }
        if (m_b.alphaField()) {
            const char* caption = GetFieldTitle(m_b.record(), m_b.alphaField());
            row->addWidget(new QLabel(QString("%1:").arg(caption ? caption : ""), this));
            auto* field = new QLineEdit(this);
            field->setObjectName("alpha");
            connect(field, &QLineEdit::textEdited, this, [this](const QString& t) { m_b.search(t.toStdString(), true); });
            row->addWidget(field, 1);
        }
        layout->addLayout(row);
    }
    void buildTree(QSplitter* split)
    {
        m_tree = new QListWidget(split);
        m_tree->setObjectName("tree");
        connect(m_tree, &QListWidget::currentRowChanged, this, [this](int row) {
            // Row 0 is the entry for all nodes, so the node is one less: row 0 gives -1, row 3
            // gives node 2.
            if (!m_syncing && row >= 0) m_b.selectNode(row - 1);
        });
    }
    void fillTree()
    {
        const bool was = m_syncing;
        // Clearing and refilling the list moves its current row, which would otherwise select
        // nodes in the browser.
        m_syncing = true;
        m_tree->clear();
        m_tree->addItem(qs(br::BrText(br::kStrAllNodes)));
        for (const br::TreeNode& n : m_b.treeNodes())
            m_tree->addItem(QString(n.level * 3, QChar(' ')) + qs(n.text));
        // The reverse of the step in buildTree: node -1 lands on the entry for all nodes.
        m_tree->setCurrentRow(m_b.currentNode() + 1);
        m_syncing = was;
    }
    void buildTable(QSplitter* split)
    {
        m_table = new QTableView(split);
        m_table->setObjectName("rows");
        m_table->setModel(&m_model);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With a fixed height the header does not measure the rows' contents, which would make the
        // model read rows out of sight.
        m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
        m_table->verticalHeader()->hide();
        m_table->horizontalHeader()->setStretchLastSection(true);
        m_table->installEventFilter(this);
        // Has to follow setModel, which gives the table a new selection model.
        connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& now) {
                    if (!m_syncing && now.isValid()) m_b.setCurrent(now.row());
                });
        connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
            if (!at.isValid()) return;
            // The clicked row becomes current first, because activate takes no row.
            m_b.setCurrent(at.row());
            after(m_b.activate());
        });
        connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& at) {
            if (at.isValid() && (QApplication::keyboardModifiers() & Qt::ControlModifier) &&
                m_b.allows(BRF_MULTISELECT))
                m_b.toggleMark(at.row());
        });
    }
    void sizeColumns()
    {
        // A column's width counts characters; digits (dates, numbers) are
        // wider than the average character of most fonts.
        const QFontMetrics cells = m_table->fontMetrics();
        const int unit = std::max(cells.averageCharWidth(), cells.horizontalAdvance(QLatin1Char('0')));
        const QFontMetrics header(m_table->horizontalHeader()->font());
        for (int i = 0; i < m_model.columnCount(); ++i) {
            const br::Column& c = m_b.columns()[static_cast<size_t>(m_model.columnOf(i))];
            // The wider of content and title wins. With a unit of 7, a width of 10 gives 12 * 7 =
            // 84 pixels; a title of 40 pixels needs 40 + 28 = 68, so the column gets 84.
            m_table->setColumnWidth(i, std::max((c.width + 2) * unit, header.horizontalAdvance(qs(c.title)) + 4 * unit));
        }
    }
    // After a user action: a list that ended closes its window.
    void after(bool)
    {
        // The result of the action is not looked at; whether the window closes depends on the
        // browser's state alone.
        if (m_b.ended()) QDialog::done(m_b.endCode());
    }

    Browser& m_b;
    RowsModel m_model;
    QTableView* m_table = nullptr;
    QListWidget* m_tree = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_searchLabel = nullptr;
    std::map<WORD, QAction*> m_actions;
    bool m_syncing = false;
};

class QtBrowsePresenter : public br::BrowsePresenter {
public:
    void run(Browser& b) override
    {
        BrowseView view(b, QApplication::activeWindow());
        view.exec();
        // exec returns when the window is closed; this ends a list that is still open by then, so
        // the caller gets back one that has ended.
        if (!b.ended()) b.end(0);
    }
};

QtBrowsePresenter& qtBrowsePresenter()
{
    // Lives until the program ends, so the pointer handed to SetBrowsePresenter stays valid.
    static QtBrowsePresenter p;
    return p;
}

}  // namespace

// The view keeps a reference to the browser, which must therefore outlive it. Without a parent the
// caller has to delete the view.
QDialog* CreateBrowseView(HBROWSER browser, QWidget* parent)
{
    Browser* b = br::BrowserOf(browser);
    return b ? new BrowseView(*b, parent) : nullptr;
}

void InstallQtBrowsePresenter() { br::SetBrowsePresenter(&qtBrowsePresenter()); }

void RemoveQtBrowsePresenter() { br::SetBrowsePresenter(nullptr); }

bool RenderBrowseToPng(HBROWSER browser, const std::string& file, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // Qt widgets cannot be created without an application object.
    if (!QApplication::instance()) return fail("keine QApplication");
    Browser* b = br::BrowserOf(browser);
    if (!b) return fail("keine Liste");
    // This view takes the browser's observer place and leaves it empty on return, so the browser
    // should not be on show in another view.
    BrowseView view(*b, nullptr);
    // Must be set before show: the window is then laid out as usual without appearing.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    // Lets pending layout work and queued refreshes run before the picture is taken.
    QCoreApplication::processEvents();
    const QPixmap picture = view.grab();
    view.hide();
    if (picture.isNull()) return fail("die Liste lässt sich nicht zeichnen");
    if (!picture.save(QString::fromStdString(file), "PNG")) return fail("die Datei lässt sich nicht schreiben");
    return true;
}

}  // namespace qvx
