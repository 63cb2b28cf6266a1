/*
 * Shows a dialog model as a Qt dialog and passes the user's input back to it. DialogView builds
 * the widgets for the forms' items once, registers as an observer and rewrites a widget when the
 * model reports a change; widget signals call the User functions on the model. Two counters keep
 * these directions apart: updating_ is above 0 while the view writes to widgets, so that their
 * signals are not taken for input, and inSignal_ is above 0 while a widget signal is handled, so
 * that lists do not lose rows under it. The model may be closed before the view, which then works
 * on with a null d_. The same view serves the modal presenter and the rendering to a PNG file.
 */
#include "qtui/dialog_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <vector>

#include "dlg/model.h"
#include "dlg/user.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"

namespace qvx {
namespace {

// Both directions treat the model's strings as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// A caption without its mnemonic marks ("&&" stays one "&").
QString plainCaption(const std::string& text)
{
    QString out;
    const QString in = qs(text);
    for (int i = 0; i < in.size(); ++i) {
        // Skips the mark and takes the character behind it, whatever it is: "&Datei" gives
        // "Datei", "A && B" gives "A & B". A mark at the very end has nothing behind it and stays.
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

// A toolbar button's text without its leading codes ("$A$I9[19,20]Zurück_").
QString toolbarText(const std::string& text)
{
    // In the example above, "$A" goes first, then "$I" with its argument "9[19,20]", and the loop
    // ends at 'Z'. Brackets and commas are skipped only if a digit follows the code letter
    // directly.
    std::size_t i = 0;
    while (i + 1 < text.size() && text[i] == '$') {
        i += 2;
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '[' ||
                                       text[i] == ']' || text[i] == ','))
                ++i;
    }
    QString t = qs(text.substr(i));
    if (t.endsWith('_')) t.chop(1);
    return t;
}

// Scales template units to pixels. Each value is cut to a whole number by itself, so neighbouring
// edges can differ by a pixel.
QRect placeOf(const DialogControl& c)
{
    return QRect(static_cast<int>(c.x * kDluX), static_cast<int>(c.y * kDluY), static_cast<int>(c.width * kDluX),
                 static_cast<int>(c.height * kDluY));
}

QSize sizeOf(const DialogTemplate& t)
{
    return QSize(static_cast<int>(t.width * kDluX), static_cast<int>(t.height * kDluY));
}

// Holds the dialog without owning it, and either may go first: the destructor leaves the observer
// list, dialogClosed drops the pointer.
class DialogView : public QDialog, public DialogObserver {
public:
    DialogView(Dialog& d, QWidget* parent) : QDialog(parent), d_(&d)
    {
        setObjectName("dialog");
        d.observers.push_back(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The menu and the pages are built here only. Later changes reach the widgets, the toolbar
        // and the timers through the refresh functions.
        if (d.menu) layout->setMenuBar(buildMenu(*d.menu));
        toolbar_ = new QToolBar(this);
        toolbar_->setObjectName("toolbar");
        layout->addWidget(toolbar_);
        if (d.multi) buildFrame(layout);
        else layout->addWidget(buildForm(*d.forms.front()));
        refreshDialog();
        // First fill of the widgets. Their signals are already connected, so this relies on the
        // guards in refresh.
        for (auto& [item, w] : widgets_) refresh(*item);
    }

    ~DialogView() override
    {
        // The list holds DialogObserver pointers, hence the cast to compare the same base address
        // that the constructor put in.
        if (d_) std::erase(d_->observers, static_cast<DialogObserver*>(this));
    }

    void itemChanged(DlgItem& item) override
    {
        // Items without a widget, such as a toolbar, are skipped; refresh would otherwise enter a
        // null widget for them in the map.
        if (widgets_.count(&item)) refresh(item);
    }

    void dialogChanged() override { refreshDialog(); }

    void dialogEnded() override
    {
        // done() ends the exec() of a modal view with the model's code. A view that is not shown
        // has no loop to end.
        if (d_ && isVisible()) done(d_->endCode);
    }

    // The items are freed right after this call, so the maps that lead to them are emptied and the
    // timers stopped. With d_ null, the signal handlers do nothing more.
    void dialogClosed() override
    {
        d_ = nullptr;
        widgets_.clear();
        owners_.clear();
        for (QTimer* t : timers_) t->stop();
        if (isVisible()) done(0);
    }

protected:
    // Escape and the window's close button end up here. The request goes to the model, and the
    // view closes only when dialogEnded or dialogClosed calls done(); a cancel that the model
    // turns down therefore leaves it open. Once the dialog has ended, a further request is
    // ignored.
    void reject() override
    {
        if (d_ && !d_->ended) UserCancel(*d_);
        else if (!d_) QDialog::reject();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only widgets registered by watch have an owner; events of others, or after the model is
        // gone, take the normal path.
        auto it = owners_.find(watched);
        if (!d_ || it == owners_.end()) return QDialog::eventFilter(watched, event);
        DlgItem& item = *it->second;
        // Focus that the model already has is not reported again, so a focus change made by the
        // model does not come back as input.
        if (event->type() == QEvent::FocusIn && d_->focus != &item && item.cls != DLGC_GRID) {
            UserFocus(item);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_F4 || key == Qt::Key_F2) && item.cls != DLGC_GRID) {
                UserLookup(item);
                // Consumes the key, so that the widget does not act on it as well; a combo box
                // would open its list on F4.
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    // Tells the user's input from the view's own writes: the handlers pass a signal on only while
    // the model exists and no refresh is running.
    bool live() const { return d_ && updating_ == 0; }

    // Marks a widget signal of the view's own while it runs.
    struct InSignal {
        // A counter and not a flag, because handling one signal can raise another. The view must
        // outlive the scope, as the destructor writes to it.
        explicit InSignal(DialogView* v) : view(v) { ++view->inSignal_; }
        ~InSignal() { --view->inSignal_; }
        DialogView* view;
    };

    QMenuBar* buildMenu(const Menu& menu)
    {
        auto* bar = new QMenuBar(this);
        bar->setObjectName("menu");
        for (const auto& m : menu.items) addMenuItem(bar, m);
        return bar;
    }

    // Serves the menu bar and submenus alike, as QMenuBar and QMenu both have addMenu,
    // addSeparator and addAction. Popups recurse, so menus may nest to any depth.
    template <typename Parent>
    void addMenuItem(Parent* parent, const MenuItem& m)
    {
        if (m.popup) {
            QMenu* sub = parent->addMenu(qs(m.text));
            for (const auto& child : m.items) addMenuItem(sub, child);
            return;
        }
        if (m.isSeparator()) {
            parent->addSeparator();
            return;
        }
        QAction* a = parent->addAction(qs(m.text));
        a->setObjectName(qs("command" + std::to_string(m.id)));
        a->setEnabled(!(m.flags & kMenuGrayed));
        // The handler gets its own copy of the id and does not depend on the menu item still being
        // there when it runs.
        const WORD id = m.id;
        connect(a, &QAction::triggered, this, [this, id] {
            InSignal scope(this);
            if (live()) UserCommand(*d_, id);
        });
    }

    // Builds the frame around several pages: a wizard gets a bold title, a stack and buttons to
    // move back and forth, other dialogs get tabs. Both end with the confirm and cancel buttons.
    void buildFrame(QVBoxLayout* layout)
    {
        if (d_->wizard()) {
            pageTitle_ = new QLabel(this);
            pageTitle_->setObjectName("pageTitle");
            pageTitle_->setMargin(6);
            QFont f = pageTitle_->font();
            f.setBold(true);
            pageTitle_->setFont(f);
            layout->addWidget(pageTitle_);
            stack_ = new QStackedWidget(this);
            for (auto& form : d_->forms) stack_->addWidget(buildForm(*form));
            layout->addWidget(stack_);
        } else {
            tabs_ = new QTabWidget(this);
            tabs_->setObjectName("pages");
            for (auto& form : d_->forms) tabs_->addTab(buildForm(*form), plainCaption(form->caption()));
            // Connected after the tabs are added, because adding the first one already emits
            // currentChanged.
            connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
                InSignal scope(this);
                if (live() && page != d_->page) UserSelectPage(*d_, page);
                // Puts the tab bar back on the model's page if the change was refused. That switch
                // emits the signal again, but by then the two agree and the inner call changes
                // nothing.
                refreshDialog();
            });
            layout->addWidget(tabs_);
        }
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(6, 6, 6, 6);
        buttons->addStretch();
        auto button = [&](const char* name, const QString& text, auto action) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            // Qt makes push buttons in a dialog take the Enter key by default; this leaves it to
            // the form's own default button.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, action] {
                InSignal scope(this);
                // Tested here and not with live(), because no refresh in this view clicks these
                // buttons.
                if (d_) action(*d_);
            });
            buttons->addWidget(b);
            return b;
        };
        if (d_->wizard()) {
            prev_ = button("prev", QStringLiteral("< &Zurück"), [](Dialog& d) { UserPrev(d); });
            next_ = button("next", QStringLiteral("&Weiter >"), [](Dialog& d) { UserNext(d); });
        }
        ok_ = button("ok", d_->wizard() ? QStringLiteral("&Fertig stellen") : QStringLiteral("OK"),
                     [](Dialog& d) { UserOk(d); });
        cancel_ = button("cancel", QStringLiteral("Abbrechen"), [](Dialog& d) { UserCancel(d); });
        layout->addLayout(buttons);
    }

    // Places the widgets at the fixed positions of the template, without a Qt layout, so the page
    // keeps the template's size.
    QWidget* buildForm(DlgForm& form)
    {
        auto* page = new QWidget(this);
        page->setObjectName(qs("form_" + form.name));
        page->setFixedSize(sizeOf(form.tpl));
        for (auto& item : form.items)
            if (QWidget* w = buildItem(*item, page)) {
                w->setObjectName(qs("item" + std::to_string(item->id)));
                QRect place = placeOf(item->control);
                if (item->isList() && item->cls != DLGC_LIST && item->cls != DLGC_LISTMULTI)
                    place.setHeight(w->sizeHint().height());  // a combo's height includes its drop-down list
                w->setGeometry(place);
                // A group box is a sibling of the controls inside its frame and would cover those
                // created before it.
                if (item->cls == DLGC_GROUP) w->lower();
                widgets_[item.get()] = w;
            }
        return page;
    }

    void watch(QWidget* w, DlgItem& item)
    {
        // Lets eventFilter get from the widget that receives an event to its item.
        owners_[w] = &item;
        w->installEventFilter(this);
    }

    QWidget* buildItem(DlgItem& item, QWidget* page)
    {
        // Captured by the handlers below, which check live() before they use it, since the item
        // goes with the model.
        DlgItem* it = &item;
        switch (item.cls) {
        case DLGC_STATIC: case DLGC_PICTURE: case DLGC_STATUS: {
            auto* l = new QLabel(page);
            if (item.cls != DLGC_STATIC) l->setFrameShape(QFrame::StyledPanel);
            return l;
        }
        case DLGC_EDIT: {
            auto* e = new QLineEdit(page);
            // textEdited comes only from the user's typing, not from setText, so a refresh raises
            // no echo here.
            connect(e, &QLineEdit::textEdited, this, [this, it](const QString& t) {
                InSignal scope(this);
                if (live()) UserEditText(*it, ss(t));
            });
            auto* look = new QToolButton(page);
            look->setObjectName(qs("lookup" + std::to_string(item.id)));
            look->setText(QStringLiteral("…"));
            // The button takes no focus, so a click on it leaves the focus in the field it belongs
            // to. Its place and visibility are set in refreshLookup.
            look->setFocusPolicy(Qt::NoFocus);
            connect(look, &QToolButton::clicked, this, [this, it] {
                InSignal scope(this);
                if (live()) UserLookup(*it);
            });
            lookups_[it] = look;
            watch(e, item);
            return e;
        }
        case DLGC_MLEDIT: case DLGC_RICHEDIT: case DLGC_VIEWER: {
            auto* e = new QPlainTextEdit(page);
            // The other two classes are always read-only in refresh and have no input to report.
            // Unlike textEdited, textChanged also follows setPlainText, so here the guards in
            // refresh matter.
            if (item.cls == DLGC_MLEDIT)
                connect(e, &QPlainTextEdit::textChanged, this, [this, it, e] {
                    InSignal scope(this);
                    if (live()) UserEditText(*it, ss(e->toPlainText()));
                });
            watch(e, item);
            return e;
        }
        case DLGC_PUSH: {
            auto* b = new QPushButton(page);
            // Set in both cases, because Qt would otherwise let every push button of the dialog
            // answer Enter.
            b->setAutoDefault(item.isDefault());
            b->setDefault(item.isDefault());
            connect(b, &QPushButton::clicked, this, [this, it] {
                InSignal scope(this);
                if (live()) UserClick(*it);
            });
            watch(b, item);
            return b;
        }
        case DLGC_CHECK: case DLGC_RADIO: {
            QAbstractButton* b;
            if (item.cls == DLGC_CHECK) {
                auto* c = new QCheckBox(page);
                c->setTristate(item.threeState());
                b = c;
            } else {
                auto* r = new QRadioButton(page);
                // Qt would treat all radio buttons of the page as one group and clear the others
                // itself; which ones are on is left to the model.
                r->setAutoExclusive(false);
                b = r;
            }
            connect(b, &QAbstractButton::clicked, this, [this, it] {
                InSignal scope(this);
                if (live()) UserClick(*it);
                // Qt has already toggled the button by now. This sets it to the model's state,
                // which may differ; d_ is tested again because the click may have closed the
                // dialog.
                if (d_) refresh(*it);
            });
            watch(b, item);
            return b;
        }
        case DLGC_GROUP: return new QGroupBox(page);
        case DLGC_COMBO: case DLGC_DROPLIST: {
            auto* c = new QComboBox(page);
            c->setEditable(item.cls == DLGC_COMBO);
            connect(c, &QComboBox::activated, this, [this, it](int index) {
                InSignal scope(this);
                if (live()) UserSelect(*it, index);
            });
            // Only an editable combo has a line edit to listen to.
            if (c->lineEdit())
                connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, it](const QString& t) {
                    InSignal scope(this);
                    if (live()) UserEditText(*it, ss(t));
                });
            watch(c, item);
            return c;
        }
        case DLGC_LIST: case DLGC_LISTMULTI: {
            auto* l = new QListWidget(page);
            if (item.cls == DLGC_LISTMULTI) {
                l->setSelectionMode(QAbstractItemView::MultiSelection);
                connect(l, &QListWidget::itemSelectionChanged, this, [this, it, l] {
                    InSignal scope(this);
                    if (!live()) return;
                    // The signal does not say which rows changed, so each one is compared with the
                    // model and only differences are reported. Both limits are tested on each pass
                    // because a call may change the entries.
                    for (int k = 0; k < l->count() && k < static_cast<int>(it->entries.size()); ++k)
                        if (l->item(k)->isSelected() != it->entries[k].selected)
                            UserToggleEntry(*it, k, l->item(k)->isSelected());
                });
            } else {
                connect(l, &QListWidget::currentRowChanged, this, [this, it](int row) {
                    InSignal scope(this);
                    // A row that is already current is not reported, so a selection that came from
                    // the model is not sent back.
                    if (live() && row != it->current) UserSelect(*it, row);
                });
            }
            connect(l, &QListWidget::itemDoubleClicked, this, [this, it, l](QListWidgetItem* entry) {
                InSignal scope(this);
                if (live()) UserActivate(*it, l->row(entry));
            });
            watch(l, item);
            return l;
        }
        case DLGC_GRID: return buildGrid(item, page);
        case DLGC_TOOLBAR: return nullptr;  // the dialog's toolbar is drawn at the top
        case DLGC_PROGRESS: return new QProgressBar(page);
        case DLGC_TREEVIEW: return new QTreeWidget(page);
        case DLGC_LISTVIEW: {
            auto* l = new QTreeWidget(page);
            l->setRootIsDecorated(false);
            return l;
        }
        // An unknown class shows as an empty frame in its place.
        default: {
            auto* f = new QFrame(page);
            f->setFrameShape(QFrame::StyledPanel);
            return f;
        }
        }
    }

    QWidget* buildGrid(DlgItem& item, QWidget* page)
    {
        DlgItem* it = &item;
        auto* t = new QTableWidget(page);
        t->verticalHeader()->setVisible(false);
        connect(t, &QTableWidget::cellChanged, this, [this, it, t](int row, int col) {
            InSignal scope(this);
            // Translates the visible column into a field id; a column without one is ignored.
            if (!live() || col >= static_cast<int>(gridFields_[it].size())) return;
            const WORD field = gridFields_[it][col];
            // A refused entry is overwritten with the model's value. The call may have closed the
            // dialog, so d_ is tested before the item is used again.
            if (!UserEnterCell(*it, row, field, ss(t->item(row, col)->text())) && d_) refresh(*it);
        });
        connect(t, &QTableWidget::currentCellChanged, this, [this, it](int row, int, int, int) {
            InSignal scope(this);
            // Qt reports row -1 when no cell is current, for example after the table was emptied.
            if (live() && row >= 0 && it->grid && row != it->grid->current) UserSelectRow(*it, row);
        });
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, it](int row, int) {
            InSignal scope(this);
            if (live()) UserActivateRow(*it, row);
        });
        return t;
    }

    void refreshGrid(DlgItem& item, QTableWidget* t)
    {
        // Maps visible columns to field ids and is rebuilt on each refresh. With fields 5, 6 and 7
        // and the second hidden it holds 5 and 7, so column 1 of the widget means field 7.
        auto& fields = gridFields_[&item];
        fields.clear();
        QStringList titles;
        std::vector<int> widths;
        for (const auto& c : item.grid->columns)
            if (c.shown) {
                fields.push_back(c.field);
                titles << qs(c.title);
                widths.push_back(c.width);
            }
        t->setColumnCount(static_cast<int>(fields.size()));
        t->setHorizontalHeaderLabels(titles);
        // A column without a positive width keeps the one it has in the widget.
        for (std::size_t c = 0; c < widths.size(); ++c)
            if (widths[c] > 0) t->setColumnWidth(static_cast<int>(c), static_cast<int>(widths[c] * kDluX));
        const int rows = static_cast<int>(item.grid->rows.size());
        t->setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < fields.size(); ++c) {
                QTableWidgetItem* cell = t->item(r, static_cast<int>(c));
                // Existing cells are reused and only new ones allocated; the table takes ownership
                // in setItem.
                if (!cell) {
                    cell = new QTableWidgetItem;
                    t->setItem(r, static_cast<int>(c), cell);
                }
                cell->setText(qs(GridCellText(item, r, fields[c])));
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (GridCellEditable(item, r, fields[c])) flags |= Qt::ItemIsEditable;
                cell->setFlags(flags);
                // This state bit only greys the text. Whether a cell can be edited is decided
                // separately above.
                const bool grey = GridState(item, r, fields[c]) & 2;
                cell->setForeground(palette().color(grey ? QPalette::Disabled : QPalette::Active, QPalette::Text));
            }
        if (item.grid->current >= 0 && item.grid->current < rows) t->setCurrentCell(item.grid->current, 0);
    }

    void refreshList(DlgItem& item, QComboBox* c)
    {
        // Rebuilt only if the number of entries differs; otherwise the texts are replaced in
        // place.
        if (c->count() != static_cast<int>(item.entries.size())) {
            c->clear();
            for (const auto& e : item.entries) c->addItem(qs(e.text));
        } else {
            for (int k = 0; k < c->count(); ++k) c->setItemText(k, qs(item.entries[k].text));
        }
        c->setCurrentIndex(item.current);
        // Must follow setCurrentIndex, which puts the entry's text into the field and would
        // overwrite typed text that matches no entry.
        if (c->isEditable()) c->setEditText(qs(item.text));
    }

    void refreshList(DlgItem& item, QListWidget* l)
    {
        if (l->count() != static_cast<int>(item.entries.size())) {
            l->clear();
            for (const auto& e : item.entries) l->addItem(qs(e.text));
        }
        for (int k = 0; k < l->count(); ++k) {
            l->item(k)->setText(qs(item.entries[k].text));
            l->item(k)->setSelected(item.cls == DLGC_LISTMULTI ? item.entries[k].selected : k == item.current);
        }
        // NoUpdate moves only the current row. The default would change the selection that the
        // loop has just set.
        l->setCurrentRow(item.current, QItemSelectionModel::NoUpdate);
    }

    // Lists and tables whose rows come or go while one of the view's own
    // widget signals runs are redrawn after it: their widgets must not lose
    // items under the signal's feet.
    bool deferred(DlgItem& item, QWidget* w)
    {
        if (inSignal_ == 0) return false;
        // Stays -1 for widgets without rows, which are never deferred. If the counts agree, the
        // texts can be rewritten at once, because no row has to go.
        int shown = -1;
        if (auto* t = qobject_cast<QTableWidget*>(w)) shown = t->rowCount();
        else if (auto* l = qobject_cast<QListWidget*>(w)) shown = l->count();
        else if (auto* c = qobject_cast<QComboBox*>(w)) shown = c->count();
        const int rows = item.grid ? static_cast<int>(item.grid->rows.size()) : static_cast<int>(item.entries.size());
        if (shown < 0 || shown == rows) return false;
        DlgItem* it = &item;
        // Runs from the event loop after the signal has returned. The item may be gone by then, so
        // it is looked up in widgets_ first; with the view as context, the call is dropped if the
        // view is destroyed.
        QTimer::singleShot(0, this, [this, it] {
            if (d_ && widgets_.count(it)) refresh(*it);
        });
        return true;
    }

    // Writes the item's whole state into its widget. The blocker silences the widget itself, and
    // updating_ makes live() false for signals that arrive by another way. The increment and
    // decrement must stay paired, or the view would stop taking input.
    void refresh(DlgItem& item)
    {
        QWidget* w = widgets_[&item];
        if (!w || deferred(item, w)) return;
        QSignalBlocker block(w);
        ++updating_;
        w->setVisible(item.visible);
        w->setEnabled(item.enabled);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(plainCaption(item.text));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Written only if different, because setText would move the cursor to the end while
            // the user types in the middle.
            if (e->text() != qs(item.text)) e->setText(qs(item.text));
            e->setReadOnly(item.readOnly);
            refreshLookup(item, e);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            const QString text = qs(item.cls == DLGC_RICHEDIT ? rtfToPlain(item.text) : item.text);
            // Compared first for the same reason; replacing the text would also lose the cursor
            // and the undo history.
            if (p->toPlainText() != text) p->setPlainText(text);
            p->setReadOnly(item.readOnly || item.cls != DLGC_MLEDIT);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setText(qs(item.text));
            c->setCheckState(item.check == 2 ? Qt::PartiallyChecked : item.check ? Qt::Checked : Qt::Unchecked);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(qs(item.text));
            if (item.cls == DLGC_RADIO) b->setChecked(item.check != 0);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(plainCaption(item.text));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            refreshList(item, c);
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            refreshGrid(item, t);
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            refreshList(item, l);
        }
        --updating_;
    }

    // Shares the control's place between the field and its lookup button. At x 10 and width 100
    // the button takes 18 pixels from x 92 and the field keeps 82; a control 30 wide is split 15
    // and 15.
    void refreshLookup(DlgItem& item, QLineEdit* e)
    {
        QToolButton* look = lookups_[&item];
        if (!look) return;
        const bool on = item.hasLookup() && item.visible;
        QRect r = placeOf(item.control);
        if (on) {
            const int bw = std::min(18, r.width() / 2);
            look->setGeometry(r.right() - bw + 1, r.top(), bw, r.height());
            r.setWidth(r.width() - bw);
        }
        // Also set without a lookup, so that the field gets its full width back when the button
        // goes.
        e->setGeometry(r);
        look->setVisible(on);
        look->setEnabled(item.enabled && !item.readOnly);
    }

    void refreshDialog()
    {
        if (!d_) return;
        // A nested call is possible, since switching the tab below emits a signal that leads back
        // here; the counter handles that where a flag would be reset too early.
        ++updating_;
        setWindowTitle(qs(d_->caption()));
        if (tabs_ && tabs_->currentIndex() != d_->page) tabs_->setCurrentIndex(d_->page);
        if (stack_ && d_->page >= 0 && d_->page < stack_->count()) stack_->setCurrentIndex(d_->page);
        if (pageTitle_ && d_->currentForm()) pageTitle_->setText(plainCaption(d_->currentForm()->caption()));
        if (prev_) prev_->setEnabled(d_->prevEnabled);
        if (next_) next_->setEnabled(d_->nextEnabled);
        if (ok_) {
            // Outside a wizard the button is always enabled. It is created together with cancel_,
            // so one test covers both.
            ok_->setEnabled(!d_->wizard() || d_->okEnabled);
            // Property pages whose toolbar confirms and cancels need no buttons.
            const bool byToolbar = !d_->wizard() && hasCommand(IDOK) && hasCommand(IDCANCEL);
            ok_->setVisible(!byToolbar);
            cancel_->setVisible(!byToolbar);
        }
        refreshToolbar();
        refreshTimers();
        --updating_;
    }

    bool hasCommand(WORD id) const
    {
        if (!d_->toolbar) return false;
        for (const auto& t : d_->toolbar->items)
            if (!t.isSeparator() && t.id == id) return true;
        return false;
    }

    // With no toolbar there are no actions either, so the early return is not taken and the empty
    // bar is hidden, on the first call as well.
    void refreshToolbar()
    {
        // Rebuilt only when it changed: an action may be running its signal.
        if (shownToolbar_ == d_->toolbar && toolbar_->actions().size() > 0) return;
        shownToolbar_ = d_->toolbar;
        toolbar_->clear();
        toolbar_->setVisible(d_->toolbar.has_value());
        if (!d_->toolbar) return;
        for (const auto& t : d_->toolbar->items) {
            if (t.isSeparator()) {
                toolbar_->addSeparator();
                continue;
            }
            const WORD id = t.id;
            // Two steps: toolbarText drops the leading codes, plainCaption then the mnemonic
            // marks.
            QAction* a = toolbar_->addAction(plainCaption(ss(toolbarText(t.text))));
            a->setObjectName(qs("command" + std::to_string(id)));
            connect(a, &QAction::triggered, this, [this, id] {
                InSignal scope(this);
                if (live()) UserCommand(*d_, id);
            });
        }
    }

    void refreshTimers()
    {
        std::vector<std::pair<UINT, UINT>> wanted;
        for (const auto& dt : d_->timers) wanted.emplace_back(dt.id, dt.interval);
        // An unchanged set is left running, because a restart would begin each interval anew. Any
        // change to the set restarts all of them.
        if (wanted == shownTimers_) return;
        shownTimers_ = wanted;
        // Deleted later and not at once, because the change may come from the timeout of one of
        // these timers.
        for (QTimer* t : timers_) t->deleteLater();
        timers_.clear();
        for (const auto& dt : d_->timers) {
            auto* t = new QTimer(this);
            const UINT id = dt.id;
            connect(t, &QTimer::timeout, this, [this, id] {
                InSignal scope(this);
                if (live()) UserTimer(*d_, id);
            });
            t->start(static_cast<int>(dt.interval));
            timers_.push_back(t);
        }
    }

    // Null once the model is closed, so each use that can come later tests it first.
    Dialog* d_;
    std::map<DlgItem*, QWidget*> widgets_;
    std::map<QObject*, DlgItem*> owners_;
    std::map<DlgItem*, QToolButton*> lookups_;
    std::map<DlgItem*, std::vector<WORD>> gridFields_;
    QToolBar* toolbar_ = nullptr;
    // tabs_ is set for pages with tabs, stack_ and pageTitle_ for a wizard; a single dialog leaves
    // them null along with the buttons below.
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QLabel* pageTitle_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QTimer*> timers_;
    // Copies of what is on display, compared with the model to avoid needless rebuilding.
    std::optional<Toolbar> shownToolbar_;
    std::vector<std::pair<UINT, UINT>> shownTimers_;
    int updating_ = 0;
    int inSignal_ = 0;
};

// Accepts the handle of a dialog or one of its pages but not of an item. A dialog whose window is
// gone or that has no form yet is refused, because the view needs both a living dialog and a first
// form.
Dialog* rootOf(HWND window)
{
    Dialog* d = DialogOf(window);
    return d && !ItemOf(window) && d->hwnd && !d->forms.empty() ? d : nullptr;
}

class QtDialogPresenter : public DialogPresenter {
public:
    void run(Dialog& d) override
    {
        // The view lives on the stack for the length of exec(), which returns when done() is
        // called; its destructor then leaves the observer list.
        DialogView view(d, QApplication::activeWindow());
        view.exec();
    }
};

QtDialogPresenter& qtPresenter()
{
    // Static, so the pointer handed to SetDialogPresenter stays valid between calls.
    static QtDialogPresenter p;
    return p;
}

}  // namespace

QDialog* CreateDialogView(HWND dialog, QWidget* parent)
{
    Dialog* d = rootOf(dialog);
    // Null for a handle that rootOf refuses. Without a parent the caller has to delete the view.
    return d ? new DialogView(*d, parent) : nullptr;
}

void InstallQtDialogPresenter() { SetDialogPresenter(&qtPresenter()); }

void RemoveQtDialogPresenter() { SetDialogPresenter(nullptr); }

// Draws the dialog into a file without putting it on the screen. Returns false with the reason in
// error, if given, when there is no application object, no usable dialog, no picture or no way to
// write the file.
bool RenderDialogToPng(HWND dialog, const std::string& file, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!QApplication::instance()) return fail("keine QApplication");
    Dialog* d = rootOf(dialog);
    if (!d) return fail("kein Dialog");
    DialogView view(*d, nullptr);
    // Must be set before show(), which then lays out and polishes the widgets as for a visible
    // window but opens none.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    // Lets pending layout and paint events run, so that the picture shows the finished state.
    QCoreApplication::processEvents();
    const QPixmap picture = view.grab();
    view.hide();
    if (picture.isNull()) return fail("der Dialog lässt sich nicht zeichnen");
    if (!picture.save(QString::fromStdString(file), "PNG")) return fail("die Datei lässt sich nicht schreiben");
    return true;
}

}  // namespace qvx
