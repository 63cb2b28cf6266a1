#include "qtui/dialog_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "controls/button_control.h"
#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/dialog_control.h"
#include "controls/edit_control.h"
#include "controls/format_table.h"
#include "controls/library_icons.h"
#include "controls/listbox.h"
#include "controls/mledit_control.h"
#include "controls/static_control.h"
#include "controls/toolbar_control.h"
#include "dlg/auto_size.h"
#include "dlg/dlg.h"
#include "dlg/model.h"
#include "dlg/user.h"
#include "qt/control_widgets.h"
#include "qtui/qt_text_p.h"
#include "utils/msgbox.h"

namespace qvx {
namespace {

std::string ss(const QString& s) { return s.toStdString(); }

// A caption without its mnemonic marks ("&&" stays one "&").
QString plainCaption(const std::string& text)
{
    QString out;
    const QString in = qs(text);
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

// A toolbar button's text without its leading codes ("$A$I9[19,20]Zurück_").
QString toolbarText(const std::string& text)
{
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

QRect placeOf(const DialogControl& c)
{
    const DlgPixels p = PixelsOf(c);
    return QRect(p.x, p.y, p.width, p.height);
}

QSize sizeOf(const DialogTemplate& t)
{
    return QSize(static_cast<int>(t.width * kDluX), static_cast<int>(t.height * kDluY));
}

// The template style of an item's control on screen: the model keeps the
// entries of lists and combo boxes in their order, so the control does not
// sort them again.
DWORD screenStyle(const DlgItem& item)
{
    DWORD style = item.control.style | WS_CHILD;
    if (item.cls == CC_LISTBOX || item.cls == CC_LISTBOX_MULTI) style &= ~DWORD(LBS_SORT);
    if (item.cls == CC_COMBO || item.cls == CC_DROPLIST) style &= ~CBS_SORT;
    return style;
}

// What of an edit field's display mask a view must follow.
struct FormatSeen {
    DWORD handle = 0;
    std::size_t masks = 0;
    WORD field = 0;
    int fieldCurrency = -1, entryCurrency = -1;
    bool operator==(const FormatSeen&) const = default;
};

FormatSeen formatOf(const DlgItem& item)
{
    FormatSeen seen{item.format, item.setMasks.size(), item.formatField, -1, -1};
    FormatAccess f(item.format);
    if (f) {
        seen.fieldCurrency = f->fieldCurrency;
        seen.entryCurrency = f->entryCurrency;
    }
    return seen;
}

// A page of a dialog that sizes automatically: its template size, the
// reference item's place and the places its item widgets were built at.
struct AutoSizePage {
    QSize size, minimum;
    DlgPixels reference;
    std::map<QWidget*, DlgPixels> places;
};

// The view: every item shown by the control library's widget of its class.
// Items the engine keeps as the library's controls themselves (tables,
// charts, list and tree views ...) are shown as they are; every other item
// gets a control of its class on the view's page ("QVXDialog32"), which the
// view fills from the model (the values through messages 1282/1283) and
// whose changes it reads back into the model through the user actions of
// dlg/user.h. What the user does is handled in the order it happened, from
// the event loop, so that no handler runs inside a widget's own event.
class DialogView : public QDialog, public DialogObserver {
public:
    DialogView(Dialog& d, QWidget* parent) : QDialog(parent), d_(&d)
    {
        InstallQtControls();
        setObjectName("dialog");
        d.observers.push_back(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (d.menu) layout->setMenuBar(buildMenu(*d.menu));
        toolbar_ = new QToolBar(this);
        toolbar_->setObjectName("toolbar");
        toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolbar_->setIconSize(QSize(16, 16));
        layout->addWidget(toolbar_);
        if (d.multi) buildFrame(layout);
        else addPlainForm(layout, *d.forms.front());
        refreshDialog();
        for (auto& [item, w] : widgets_) refresh(*item);
        releaseAutoSizePages();
        focusWatch_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }

    ~DialogView() override
    {
        // The children destroyed after this body move the focus; the view
        // is no longer whole by then.
        disconnect(focusWatch_);
        detachControls();
        if (d_) std::erase(d_->observers, static_cast<DialogObserver*>(this));
    }

    void itemChanged(DlgItem& item) override
    {
        if (widgets_.count(&item)) refresh(item);
    }

    void dialogChanged() override { refreshDialog(); }

    void dialogEnded() override
    {
        if (d_ && isVisible()) done(d_->endCode);
    }

    void dialogClosed() override
    {
        detachControls();
        d_ = nullptr;
        widgets_.clear();
        owners_.clear();
        mirrors_.clear();
        actions_.clear();
        for (QTimer* t : timers_) t->stop();
        if (isVisible()) done(0);
    }

    void focusRequested(DlgItem* item, bool backward) override
    {
        if (item) {
            QWidget* w = widgets_.count(item) ? widgets_[item] : nullptr;
            if (w && !w->hasFocus() && !w->isAncestorOf(QApplication::focusWidget())) w->setFocus(Qt::OtherFocusReason);
            return;
        }
        moveFocusOn(backward);
    }

protected:
    void reject() override
    {
        if (!d_) {
            QDialog::reject();
            return;
        }
        act([this] {
            if (!d_->ended) UserCancel(*d_);
        });
    }

private:
    bool live() const { return d_ && updating_ == 0; }

    // ------------------------------------------------------------ order

    // User actions wait for the event loop, in the order they happened.
    void enqueue(std::function<void()> action)
    {
        actions_.push_back(std::move(action));
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            flush();
        });
    }

    void flush()
    {
        while (d_ && !actions_.empty()) {
            auto action = std::move(actions_.front());
            actions_.pop_front();
            action();
        }
    }

    // An action of the view's own buttons and commands: what the user did
    // before comes first.
    void act(const std::function<void()>& action)
    {
        flush();
        if (d_) action();
    }

    // ---------------------------------------------------------- building

    QMenuBar* buildMenu(const Menu& menu)
    {
        auto* bar = new QMenuBar(this);
        bar->setObjectName("menu");
        for (const auto& m : menu.items) addMenuItem(bar, m);
        return bar;
    }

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
        const WORD id = m.id;
        connect(a, &QAction::triggered, this, [this, id] { act([this, id] { UserCommand(*d_, id); }); });
    }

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
            // Every page's tab stays in sight: the frame is at least as wide
            // as its row of tabs.
            tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 2 * tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
            connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
                if (!live()) return;
                act([this, page] {
                    if (page != d_->page) UserSelectPage(*d_, page);
                    refreshDialog();
                });
            });
            layout->addWidget(tabs_);
        }
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(6, 6, 6, 6);
        buttons->addStretch();
        auto button = [&](const char* name, const QString& text, auto action) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, action] { act([this, action] { action(*d_); }); });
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

    // The one page of a plain dialog: one that sizes automatically fills the
    // view, a fixed one stands at its top left when the view is larger (a
    // module's mask in the main window).
    void addPlainForm(QVBoxLayout* layout, DlgForm& form)
    {
        QWidget* page = buildForm(form);
        if (autoPages_.count(page))
            layout->addWidget(page);
        else
            layout->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
    }

    // A page of the dialog: the library's dialog window, which hears the
    // notifications of the controls on it.
    QWidget* buildForm(DlgForm& form)
    {
        ControlSpec spec;
        spec.windowClass = kDialogClass.name;
        spec.text = form.caption();
        spec.instance = form.instance;
        QWidget* page = CreateControl(spec, this);
        if (!page) page = new QWidget(this);
        page->setObjectName(qs("form_" + form.name));
        page->setFixedSize(sizeOf(form.tpl));
        if (auto* box = ControlAs<DialogBoxControl>(WidgetWindow(page))) {
            box->defaultProc = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
                return pageMessage(msg, wParam, lParam);
            };
            pages_.push_back(WidgetWindow(page));
        }
        for (auto& item : form.items)
            if (QWidget* w = buildItem(*item, page)) {
                w->setObjectName(qs("item" + std::to_string(item->id)));
                if (item->cls == CC_GROUPBOX) w->lower();
                widgets_[item.get()] = w;
                owners_[w] = item.get();
                const QRect g = w->geometry();
                built_[w] = {g.x(), g.y(), g.width(), g.height()};
            }
        if (AutoSizeReferenceOf(form)) beginAutoSize(form, page);
        return page;
    }

    // ------------------------------------------------- automatic sizing

    // The page grows and shrinks with the dialog; the items follow the rule
    // of dlg/auto_size.h from the places they were built at.
    void beginAutoSize(DlgForm& form, QWidget* page)
    {
        AutoSizePage& a = autoPages_[page];
        a.size = sizeOf(form.tpl);
        a.reference = PixelsOf(AutoSizeReferenceOf(form)->control);
        std::vector<DlgPixels> places;
        for (auto& [item, w] : widgets_)
            if (item->form == &form) {
                const QRect g = w->geometry();
                a.places[w] = {g.x(), g.y(), g.width(), g.height()};
                places.push_back(a.places[w]);
            }
        AutoSizeGrowth least = AutoSizeLeastGrowth(places, a.reference);
        // A table keeps at least the width and height its grid took for its
        // columns and rows: the dialog does not shrink where one stretches.
        for (auto& [w, place] : a.places)
            if (owners_.count(w) && owners_[w]->cls == CC_TABLE) {
                const DlgPixels shrunk = AutoSizedPlace(place, a.reference, -1, -1);
                if (shrunk.width < place.width) least.dx = 0;
                if (shrunk.height < place.height) least.dy = 0;
            }
        a.minimum = a.size + QSize(least.dx, least.dy);
        page->installEventFilter(this);
    }

    // The view opens at the template size; from then on its pages follow
    // the size the user gives the dialog.
    void releaseAutoSizePages()
    {
        if (autoPages_.empty()) return;
        layout()->activate();
        resize(sizeHint());
        for (auto& [page, a] : autoPages_) {
            page->setMinimumSize(a.minimum);
            page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto it = splitbars_.find(static_cast<QWidget*>(watched)); it != splitbars_.end())
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                event->type() == QEvent::MouseButtonRelease)
                if (splitbarEvent(it->first, event)) return true;
        if (event->type() == QEvent::Resize)
            if (auto it = autoPages_.find(static_cast<QWidget*>(watched)); it != autoPages_.end())
                fitPage(*it->first, it->second);
        return QDialog::eventFilter(watched, event);
    }

    void fitPage(const QWidget& page, const AutoSizePage& a)
    {
        if (!d_) return;
        const int dx = page.width() - a.size.width(), dy = page.height() - a.size.height();
        // The model learns the page's growth: the program lays out by it.
        for (auto& [w, place] : a.places)
            if (owners_.count(w)) {
                owners_[w]->form->grownX = dx;
                owners_[w]->form->grownY = dy;
                break;
            }
        for (auto& [w, place] : a.places)
            if (owners_.count(w)) placeWidget(w, *owners_[w]);
    }

    // An item's widget at its place: where it was built, fitted to the
    // page's growth when the page sizes automatically, then moved by the
    // program (DlgSetItemPlace).
    void placeWidget(QWidget* w, const DlgItem& item)
    {
        DlgPixels p = built_[w];
        if (auto it = autoPages_.find(w->parentWidget()); it != autoPages_.end()) {
            const bool centred = d_ && d_->autoSizeCentred.count(item.id);
            p = AutoSizedPlace(p, it->second.reference, item.form->grownX, item.form->grownY, centred);
        }
        p = {p.x + item.moved.x, p.y + item.moved.y, std::max(0, p.width + item.moved.width),
             std::max(0, p.height + item.moved.height)};
        placed_[w] = item.moved;
        if (Control* c = ControlFromWindow(WidgetWindow(w))) c->setRectXYWH(p.x, p.y, p.width, p.height);
        // A splitter bar is thin: the mouse takes it a little beside its line.
        if (item.splitbar == kSplitSideways) p = {p.x - kSplitGrip, p.y, p.width + 2 * kSplitGrip, p.height};
        if (item.splitbar == kSplitUpDown) p = {p.x, p.y - kSplitGrip, p.width, p.height + 2 * kSplitGrip};
        w->setGeometry(p.x, p.y, p.width, p.height);
    }

    // ------------------------------------------------- splitter bars

    static constexpr int kSplitGrip = 3;

    // The bar follows the mouse while the left button holds it; each step
    // is the user's move of the bar.
    void watchSplitbar(QWidget* w, const DlgItem& item)
    {
        if (splitbars_.count(w)) return;
        splitbars_[w] = 0;
        w->setCursor(item.splitbar == kSplitSideways ? Qt::SplitHCursor : Qt::SplitVCursor);
        w->installEventFilter(this);
        placeWidget(w, item);
    }

    bool splitbarEvent(QWidget* w, QEvent* event)
    {
        DlgItem* item = owners_.count(w) ? owners_[w] : nullptr;
        if (!item || !live()) return false;
        const bool sideways = item->splitbar == kSplitSideways;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = w->mapToParent(e->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
            const DlgPixels p = ItemPlace(*item);
            splitbars_[w] = sideways ? at.x() - p.x : at.y() - p.y;
            return true;
        }
        if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) &&
            (e->buttons() & Qt::LeftButton || event->type() == QEvent::MouseButtonRelease)) {
            const int position = (sideways ? at.x() : at.y()) - splitbars_[w];
            enqueue([this, item, position] {
                if (d_) UserMoveSplitbar(*item, position);
            });
            return true;
        }
        return false;
    }

    QWidget* buildItem(DlgItem& item, QWidget* page)
    {
        if (item.cls == CC_TOOLBAR) return nullptr;  // the dialog's toolbar is drawn at the top
        if (DlgControlBacked(item.cls) && ControlFromWindow(item.hwnd)) {
            // The engine's own control, shown as it stands; the table places
            // and sizes its widget itself.
            QWidget* w = CreateControlWidget(item.hwnd, page);
            if (w && item.cls != CC_TABLE) w->setGeometry(placeOf(item.control));
            if (w) return w;
        } else if (const char* cls = DlgLibraryClass(item.cls)) {
            if (QWidget* w = buildControl(item, cls, page)) return w;
        }
        // No widget for the class: its place stays visible.
        auto* frame = new QFrame(page);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        frame->setGeometry(placeOf(item.control));
        return frame;
    }

    // The library's control for an item whose value the model keeps.
    QWidget* buildControl(DlgItem& item, const char* cls, QWidget* page)
    {
        ControlSpec spec;
        spec.windowClass = cls;
        spec.text = item.control.text;
        spec.style = screenStyle(item);
        spec.exStyle = item.control.exStyle;
        spec.id = item.id;
        spec.instance = item.form->instance;
        QWidget* w = CreateControl(spec, page);
        if (!w) {
            // A template text the class refuses: the control without it.
            spec.text = {};
            w = CreateControl(spec, page);
        }
        HWND h = WidgetWindow(w);
        Control* c = ControlFromWindow(h);
        if (!c) return w;
        QRect place = placeOf(item.control);
        if (item.cls == CC_COMBO || item.cls == CC_DROPLIST)
            place.setHeight(w->sizeHint().height());  // the template's height includes the drop-down list
        c->setRectXYWH(place.x(), place.y(), place.width(), place.height());
        w->setGeometry(place);
        // The controls took their captions from the template text; the
        // model's text replaces them where the program changed it.
        captions_[&item] = item.caption;
        mirrors_[h] = &item;
        DlgItem* it = &item;
        c->setChangeWatcher([this, it] {
            if (live()) enqueue([this, it] { takeValue(*it); });
        });
        return w;
    }

    void detachControls()
    {
        for (auto& [h, item] : mirrors_)
            if (Control* c = ControlFromWindow(h)) c->setChangeWatcher({});
        for (HWND page : pages_)
            if (auto* box = ControlAs<DialogBoxControl>(page)) box->defaultProc = nullptr;
        pages_.clear();
    }

    HWND windowOf(const DlgItem& item) const
    {
        for (auto& [h, i] : mirrors_)
            if (i == &item) return h;
        return nullptr;
    }

    // ------------------------------------------------------ from the user

    // The notifications of the controls on a page; the currency pair of the
    // dialog for its amount fields.
    LRESULT pageMessage(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == QM_CURRENCYPAIR) {
            if (!d_ || d_->currency < 0 || d_->secondCurrency < 0 || !wParam || !lParam) return 0;
            *reinterpret_cast<LONG*>(wParam) = d_->currency;
            *reinterpret_cast<LONG*>(lParam) = d_->secondCurrency;
            return 1;
        }
        if (msg == WM_CHAR && wParam == '\r' && live()) {
            // Return in an edit field: the dialog's default button.
            act([this] { returnPressed(); });
            return 1;
        }
        if (msg != WM_COMMAND || !live()) return 0;
        if (!lParam) {
            // A command of a menu button's menu: to the model's page, which
            // makes it a click of that id.
            act([this, id = LoWord(wParam)] {
                if (DlgForm* form = d_->currentForm()) SendMessage(form->hwnd, WM_COMMAND, MakeWParam(id, 0), 0);
            });
            return 0;
        }
        auto it = mirrors_.find(reinterpret_cast<HWND>(lParam));
        if (it == mirrors_.end()) return 0;
        DlgItem* item = it->second;
        const WORD code = HiWord(wParam);
        act([this, item, code] { command(*item, code); });
        return 0;
    }

    // Return presses the page's default button; while that button is
    // disabled Return does nothing (it does not end the dialog behind the
    // button's back). Only a page without a default button takes it as OK.
    void returnPressed()
    {
        if (DlgForm* form = d_->currentForm())
            for (auto& item : form->items)
                if (item->isDefault()) {
                    if (UserCanReach(*item)) UserClick(*item);
                    return;
                }
        UserOk(*d_);
    }

    void command(DlgItem& item, WORD code)
    {
        switch (item.cls) {
        case CC_PUSHBUTTON: case CC_CHECKBOX: case CC_RADIOBUTTON:
            if (code == 0) UserClick(item);  // BN_CLICKED
            break;
        case CC_MLEDIT:
            if (code == QN_KILLFOCUS) takeSelection(item, windowOf(item));
            break;
        case CC_EDIT: case CC_COMBO: case CC_DROPLIST:
            if (code == QN_LOOKUP) UserLookup(item);
            else if (code == QN_DBLCLK) UserActivate(item, -1);
            break;
        case CC_LISTBOX: case CC_LISTBOX_MULTI:
            if (code == LBN_DBLCLK) {
                const auto* list = ControlAs<ListBox>(windowOf(item));
                UserActivate(item, item.current, list && list->keyActivation());
            }
            break;
        default: break;
        }
        if (d_ && widgets_.count(&item)) refresh(item);  // the model may have refused
    }

    // The control changed under the user's hands: its value into the model.
    void takeValue(DlgItem& item)
    {
        HWND h = windowOf(item);
        if (!h) return;
        switch (item.cls) {
        case CC_EDIT: case CC_MLEDIT: {
            std::string text;
            if (ControlGetText(h, text) && text != item.text) UserEditText(item, text);
            takeSelection(item, h);
            break;
        }
        case CC_COMBO: case CC_DROPLIST: {
            auto* c = ControlAs<ComboControl>(h);
            if (!c) break;
            if (c->selection() >= 0 && c->selection() != item.current) UserSelect(item, c->selection());
            else if (item.cls == CC_COMBO && GetWindowText(h) != item.text) UserEditText(item, GetWindowText(h));
            break;
        }
        case CC_LISTBOX: {
            auto* l = ControlAs<ListBox>(h);
            if (l && l->current() >= 0 && l->current() != item.current) UserSelect(item, l->current());
            break;
        }
        case CC_LISTBOX_MULTI: {
            auto* l = ControlAs<ListBox>(h);
            if (!l) break;
            for (int k = 0; k < l->count() && k < static_cast<int>(item.entries.size()); ++k)
                if (l->entries()[k].selected != item.entries[k].selected)
                    UserToggleEntry(item, k, l->entries()[k].selected);
            break;
        }
        default: break;
        }
        if (d_ && widgets_.count(&item)) refresh(item);
    }

    DlgItem* ownerOf(QWidget* w) const
    {
        for (; w && w != this; w = w->parentWidget()) {
            auto it = owners_.find(w);
            if (it != owners_.end()) return it->second;
        }
        return nullptr;
    }

    void focusMoved(QWidget* now)
    {
        DlgItem* item = live() && now && isAncestorOf(now) ? ownerOf(now) : nullptr;
        if (!item) return;
        enqueue([this, item] {
            // A notice the focus has left again in the meantime (a table
            // whose cell handed the focus to another table) is stale.
            if (QWidget* focus = QApplication::focusWidget(); focus && ownerOf(focus) != item) return;
            if (item->cls == CC_TABLE) {
                // The table's cells report their focus themselves.
                if (d_->focus && d_->focus != item) UserLeave(*d_);
            } else if (d_->focus != item) {
                UserFocus(*item);
            }
        });
    }

    // A control left by Tab or Enter (a table): the next tab stop of the
    // dialog after it.
    void moveFocusOn(bool backward)
    {
        QWidget* from = QApplication::focusWidget();
        DlgItem* item = from ? ownerOf(from) : nullptr;
        QWidget* anchor = item ? widgets_[item] : from;
        if (!anchor) return;
        QWidget* next = anchor;
        do {
            next = backward ? next->previousInFocusChain() : next->nextInFocusChain();
            if (next == anchor) return;
        } while (anchor->isAncestorOf(next) || !isAncestorOf(next) || !next->isVisible() || !next->isEnabled() ||
                 !(next->focusPolicy() & Qt::TabFocus));
        next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }

    // -------------------------------------------------------- to the screen

    void refresh(DlgItem& item)
    {
        QWidget* w = widgets_[&item];
        if (!w) return;
        if (item.splitbar) watchSplitbar(w, item);
        if (!(placed_[w] == item.moved)) placeWidget(w, item);
        ++updating_;
        HWND h = windowOf(item);
        if (Control* c = ControlFromWindow(h)) {
            if (c->enabled() != item.enabled) c->setEnabled(item.enabled);
            if (c->visible() != item.visible) c->setVisible(item.visible);
            showValue(item, h);
        } else {
            w->setVisible(item.visible);
            w->setEnabled(item.enabled);
        }
        --updating_;
    }

    void showValue(DlgItem& item, HWND h)
    {
        switch (item.cls) {
        case CC_EDIT: case CC_MLEDIT: showText(item, h); break;
        case CC_STATIC:
            if (takeCaption(item))
                if (auto* s = ControlAs<StaticControl>(h)) s->setStaticText(item.text);
            break;
        case CC_PUSHBUTTON: case CC_GROUPBOX: case CC_CHECKBOX: case CC_RADIOBUTTON: {
            auto* b = ControlAs<ButtonControl>(h);
            if (!b) break;
            if (takeCaption(item)) b->setText(item.text);
            if ((item.cls == CC_CHECKBOX || item.cls == CC_RADIOBUTTON) && b->checked() != item.check) b->setChecked(item.check);
            // The menu as the program left it (greyed entries).
            if (item.buttonMenu && b->menu() && !(*b->menu() == *item.buttonMenu)) ButtonSetMenu(h, new Menu(*item.buttonMenu));
            break;
        }
        case CC_COMBO: case CC_DROPLIST: showCombo(item, h); break;
        case CC_LISTBOX: case CC_LISTBOX_MULTI: showList(item, h); break;
        default: break;
        }
    }

    // True once when the program gave the item a caption of its own.
    bool takeCaption(DlgItem& item)
    {
        std::string& shown = captions_[&item];
        if (shown == item.text) return false;
        shown = item.text;
        return true;
    }

    void showText(DlgItem& item, HWND h)
    {
        // The edit types under the model's mask: the field's mask, the
        // masks the module laid over it, the dialog's currency.
        const FormatSeen format = formatOf(item);
        auto seen = formats_.find(&item);
        if (item.format && (seen == formats_.end() || !(seen->second == format))) {
            formats_[&item] = format;
            SendMessage(h, QM_MERGEFORMAT, item.format, 0);
        }
        if (auto* e = ControlAs<EditControl>(h); e && e->readOnly() != item.readOnly) e->setReadOnly(item.readOnly);
        if (auto* m = ControlAs<MlEditControl>(h); m && m->readOnly() != item.readOnly) m->setReadOnly(item.readOnly);
        std::string text;
        if (!ControlGetText(h, text) || text != item.text) ControlPutText(h, item.text);
        showSelection(item, h);
    }

    // The caret of a multi-line edit: where the user puts it goes into the
    // model; where the program puts it, the control follows.
    void takeSelection(DlgItem& item, HWND h)
    {
        auto* m = ControlAs<MlEditControl>(h);
        if (!m || !d_) return;
        item.selStart = m->selStart();
        item.selEnd = m->selEnd();
        selections_[&item] = {item.selStart, item.selEnd};
    }

    void showSelection(DlgItem& item, HWND h)
    {
        auto* m = ControlAs<MlEditControl>(h);
        const std::pair<int, int> wanted{item.selStart, item.selEnd};
        if (!m || selections_[&item] == wanted) return;
        selections_[&item] = wanted;
        m->setSelection(item.selStart, item.selEnd);
    }

    void showCombo(DlgItem& item, HWND h)
    {
        auto* c = ControlAs<ComboControl>(h);
        if (!c) return;
        bool same = c->items().size() == item.entries.size();
        for (std::size_t k = 0; same && k < item.entries.size(); ++k) same = c->items()[k].text == item.entries[k].text;
        if (!same) {
            c->clearItems();
            // The control's item values are the entries' places; the data
            // words stay in the model.
            for (std::size_t k = 0; k < item.entries.size(); ++k) c->addItem(item.entries[k].text, static_cast<WORD>(k));
        }
        if (c->selection() != item.current) c->select(item.current);
        if (item.cls == CC_COMBO && GetWindowText(h) != item.text) c->setText(item.text);
    }

    void showList(DlgItem& item, HWND h)
    {
        auto* l = ControlAs<ListBox>(h);
        if (!l) return;
        bool same = l->count() == static_cast<int>(item.entries.size());
        for (int k = 0; same && k < l->count(); ++k) same = l->entries()[k].text == item.entries[k].text;
        if (!same) {
            l->clear();
            for (const auto& e : item.entries) l->insert(-1, e.text);
        }
        if (item.cls == CC_LISTBOX) {
            if (l->current() != item.current) l->select(item.current);
            return;
        }
        for (int k = 0; k < l->count(); ++k)
            if (l->entries()[k].selected != item.entries[k].selected) l->setSelected(k, item.entries[k].selected);
    }

    void refreshDialog()
    {
        if (!d_) return;
        ++updating_;
        setWindowTitle(qs(d_->caption()));
        if (tabs_ && tabs_->currentIndex() != d_->page) tabs_->setCurrentIndex(d_->page);
        if (stack_ && d_->page >= 0 && d_->page < stack_->count()) stack_->setCurrentIndex(d_->page);
        if (pageTitle_ && d_->currentForm()) pageTitle_->setText(plainCaption(d_->currentForm()->caption()));
        if (prev_) prev_->setEnabled(d_->prevEnabled);
        if (next_) next_->setEnabled(d_->nextEnabled);
        if (ok_) {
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

    void refreshToolbar()
    {
        rebuildToolbar();
        // Check and radio items show their state in place.
        if (!d_->toolbar) return;
        for (const auto& t : d_->toolbar->items) {
            const bool checkable = t.kind == static_cast<std::uint16_t>(ToolbarItemKind::CheckButton) ||
                                   t.kind == static_cast<std::uint16_t>(ToolbarItemKind::RadioButton);
            if (!checkable) continue;
            const QString name = qs("command" + std::to_string(t.id));
            for (QAction* a : toolbar_->actions())
                if (a->objectName() == name) {
                    a->setCheckable(true);
                    a->setChecked(d_->toolbarChecked.count(t.id) > 0);
                }
        }
    }

    void rebuildToolbar()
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
            QAction* a = toolbar_->addAction(plainCaption(ss(toolbarText(t.text))));
            if (const auto picture = ParseToolButtonText(t.text).bitmapId)
                a->setIcon(LibraryIcon(IsLibraryPicture(*picture) ? nullptr : d_->instance, *picture));
            a->setObjectName(qs("command" + std::to_string(id)));
            connect(a, &QAction::triggered, this, [this, id] { act([this, id] { UserCommand(*d_, id); }); });
        }
    }

    void refreshTimers()
    {
        std::vector<std::pair<UINT, UINT>> wanted;
        for (const auto& dt : d_->timers) wanted.emplace_back(dt.id, dt.interval);
        if (wanted == shownTimers_) return;
        shownTimers_ = wanted;
        for (QTimer* t : timers_) t->deleteLater();
        timers_.clear();
        for (const auto& dt : d_->timers) {
            auto* t = new QTimer(this);
            const UINT id = dt.id;
            connect(t, &QTimer::timeout, this, [this, id] {
                if (live()) act([this, id] { UserTimer(*d_, id); });
            });
            t->start(static_cast<int>(dt.interval));
            timers_.push_back(t);
        }
    }

    Dialog* d_;
    std::map<DlgItem*, QWidget*> widgets_;
    std::map<QWidget*, DlgItem*> owners_;
    std::map<HWND, DlgItem*> mirrors_;  // the view's controls of model-kept items
    std::map<QWidget*, AutoSizePage> autoPages_;  // pages of a dialog that sizes automatically
    std::map<QWidget*, DlgPixels> built_;         // item widgets: the places they were built at
    std::map<QWidget*, DlgPixels> placed_;        // item widgets: the program's move last applied
    std::map<QWidget*, int> splitbars_;           // splitter bars: where the mouse holds the bar
    std::vector<HWND> pages_;
    std::map<DlgItem*, std::string> captions_;
    std::map<DlgItem*, std::pair<int, int>> selections_;  // multi-line edits: the caret last in step
    std::map<DlgItem*, FormatSeen> formats_;
    std::deque<std::function<void()>> actions_;
    bool queued_ = false;
    QToolBar* toolbar_ = nullptr;
    QMetaObject::Connection focusWatch_;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QLabel* pageTitle_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QTimer*> timers_;
    std::optional<Toolbar> shownToolbar_;
    std::vector<std::pair<UINT, UINT>> shownTimers_;
    int updating_ = 0;
};

Dialog* rootOf(HWND window)
{
    Dialog* d = DialogOf(window);
    return d && !ItemOf(window) && d->hwnd && !d->forms.empty() ? d : nullptr;
}

// The place moved up and left as far as it would reach past the screen
// that shows the dialog below, its window frame counted as that one's.
QRect onScreen(QRect place, const QWidget& below)
{
    const QScreen* screen = below.screen();
    if (!screen) return place;
    const QRect inner = below.geometry(), outer = below.frameGeometry();
    const QRect room = screen->availableGeometry().adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                                            inner.right() - outer.right(), inner.bottom() - outer.bottom());
    place.moveRight(std::min(place.right(), room.right()));
    place.moveBottom(std::min(place.bottom(), room.bottom()));
    place.moveLeft(std::max(place.left(), room.left()));
    place.moveTop(std::max(place.top(), room.top()));
    return place;
}

class QtDialogPresenter : public DialogPresenter {
public:
    void run(Dialog& d) override
    {
        QWidget* parent = QApplication::activeWindow();
        DialogView view(d, parent);
        // A dialog opened from another one covers it whole: left to the
        // window manager, it stands a little off and the other's buttons
        // show below its own.
        if (auto* below = qobject_cast<QDialog*>(parent)) {
            view.adjustSize();
            view.setGeometry(onScreen(QRect(below->geometry().topLeft(), view.size().expandedTo(below->size())), *below));
        }
        view.exec();
    }
    void popup(Dialog& d) override
    {
        if (!d.popupMenu) return;
        // The menu leaves the dialog before it shows: the entry chosen is
        // posted and reaches the dialog after the menu closed.
        const Menu menu = std::move(*d.popupMenu);
        const HWND owner = d.popupOwner;
        d.popupMenu.reset();
        d.popupOwner = nullptr;
        ExecPopupMenu(menu, owner, QApplication::activeWindow());
    }
};

QtDialogPresenter& qtDialogPresenter()
{
    static QtDialogPresenter p;
    return p;
}

}  // namespace

QDialog* CreateDialogView(HWND dialog, QWidget* parent)
{
    Dialog* d = rootOf(dialog);
    return d ? new DialogView(*d, parent) : nullptr;
}

void InstallQtDialogPresenter()
{
    // The screen's measures before the first dialog builds its controls.
    InstallQtControls();
    SetDialogPresenter(&qtDialogPresenter());
}

void RemoveQtDialogPresenter() { SetDialogPresenter(nullptr); }

namespace {

// Shows the widget offscreen as it stands and saves its picture.
bool saveWidgetPicture(QWidget& widget, const std::string& file, std::string* error, QSize size = {})
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    if (size.isValid()) widget.resize(size);
    QCoreApplication::processEvents();
    const QPixmap picture = widget.grab();
    widget.hide();
    if (picture.isNull()) return fail("der Dialog lässt sich nicht zeichnen");
    if (!picture.save(QString::fromStdString(file), "PNG")) return fail("die Datei lässt sich nicht schreiben");
    return true;
}

// Draws the dialog's view; an invalid size keeps the view's own.
bool renderDialog(HWND dialog, const std::string& file, std::string* error, QSize size)
{
    if (!QApplication::instance()) {
        if (error) *error = "keine QApplication";
        return false;
    }
    Dialog* d = rootOf(dialog);
    if (!d) {
        if (error) *error = "kein Dialog";
        return false;
    }
    DialogView view(*d, nullptr);
    return saveWidgetPicture(view, file, error, size);
}

}  // namespace

bool RenderDialogToPng(HWND dialog, const std::string& file, std::string* error)
{
    return renderDialog(dialog, file, error, QSize());
}

bool RenderDialogToPngAt(HWND dialog, int width, int height, const std::string& file, std::string* error)
{
    return renderDialog(dialog, file, error, QSize(width, height));
}

bool RenderLibraryDialogToPng(HWND mainWindow, HINSTANCE library, const std::string& name, const std::string& file,
                              std::string* error)
{
    const ResId id(name);
    const std::vector<std::string> names = DialogTemplateNames(library);
    if (name.empty() ||
        std::none_of(names.begin(), names.end(), [&](const std::string& n) { return ResId(n) == id; })) {
        if (error) *error = "der Dialog ist nicht vorhanden";
        return false;
    }
    if (DialogHasLayout(library, id)) {
        HWND dialog = DlgOpen(mainWindow, library, name.c_str(), 0);
        if (!dialog) {
            if (error) *error = "der Dialog lässt sich nicht öffnen (siehe Protokoll)";
            return false;
        }
        const bool ok = RenderDialogToPng(dialog, file, error);
        DlgClose(dialog);
        return ok;
    }
    // A template without layout: a dialog the control library shows itself.
    std::unique_ptr<QWidget> dialog(CreateDialogFromTemplate(library, id));
    if (!dialog) {
        if (error) *error = "die Vorlage des Dialogs lässt sich nicht lesen";
        return false;
    }
    return saveWidgetPicture(*dialog, file, error);
}

}  // namespace qvx
