/*
 * Builds the designer's window around one document and one frame: band views in a splitter, menus
 * and bars, and two docked trees. A triggered action goes by its command id to RunFrameCommand,
 * after which the registered actions are refreshed from FrameCommandState; the frame and the
 * document call back into the window to show trees, captions, bars and loaded bands. Tree nodes
 * and drags carry the addresses of the frame's own items, so a tree has to be refilled when its
 * list changes. Bars and docks are built before the menus, which ask bar() which items stand for a
 * bar.
 */
#include "FormDesigner/window/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDrag>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "FormDesigner/doc/designer_pages.h"
#include "FormDesigner/doc/frame_services.h"
#include "FormDesigner/doc/library_select.h"
#include "FormDesigner/doc/object_sheets.h"
#include "FormDesigner/window/band_view.h"
#include "FormDesigner/window/bar_helpers.h"
#include "FormDesigner/window/window_services.h"
#include "FrankierCom/stamp.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "res/resource.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "win/window.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

// Tree items carry the frame's item; a dragged item travels by it.
constexpr int kItemRole = Qt::UserRole;
// The data under this format is an item's address as decimal text, so it has meaning only inside
// this process. The band views get the same format as their fieldFormat, which lets a field be
// dropped on a band.
const QString kTreeItemFormat = QStringLiteral("application/x-qvx-designer-tree-item");
// While no form is chosen the variant tree lists the library's forms.
constexpr std::uint32_t kFormChoice = 100;

QString text(unsigned id) { return QString::fromStdString(DesignerString(id)); }

TreeItem* frameItem(const QTreeWidgetItem* item)
{
    // A node without stored data yields 0 and so a null item, the same answer as for no node.
    return item ? reinterpret_cast<TreeItem*>(item->data(0, kItemRole).value<quintptr>()) : nullptr;
}

TreeItem* draggedItem(const QMimeData* data)
{
    if (!data || !data->hasFormat(kTreeItemFormat)) return nullptr;
    // Text that is no number converts to 0 and gives null. Any other value is taken as an address,
    // so the item has to live until the drop is done.
    return reinterpret_cast<TreeItem*>(data->data(kTreeItemFormat).toULongLong());
}

// A tree of the frame: drags its items (fields, blocks) by their frame
// item; the variant tree takes a dragged block onto a variant.
class FrameTree : public QTreeWidget {
public:
    FrameTree(QWidget* parent, std::function<void(TreeItem*, TreeItem*)> dropped)
        : QTreeWidget(parent), dropped_(std::move(dropped))
    {
        setHeaderHidden(true);
        setDragEnabled(true);
        // The callback decides the tree's role: with one it takes drops, without one it is a
        // source of drags only.
        setAcceptDrops(static_cast<bool>(dropped_));
        setDragDropMode(dropped_ ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
        setContextMenuPolicy(Qt::CustomContextMenu);
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        TreeItem* item = frameItem(currentItem());
        // Groups are not dragged, nor anything but blocks in the variant tree.
        if (!item || !item->parent || (dropped_ && item->data < kBlockItem)) return;
        auto* data = new QMimeData;
        data->setData(kTreeItemFormat, QByteArray::number(reinterpret_cast<quintptr>(item)));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // exec() returns when the drag has ended. The drag owns the data from setMimeData on, and
        // Qt disposes of the drag, so nothing is deleted here.
        drag->exec(Qt::CopyAction);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        const TreeItem* target = frameItem(itemAt(event->position().toPoint()));
        const bool variant = target && (target->data == kDefaultVariant || target->data == kNamedVariant);
        // The answer follows the pointer: over a block or a group the drag is refused, over a
        // default or named variant it is accepted again.
        if (dropped_ && variant && draggedItem(event->mimeData())) event->acceptProposedAction();
        else event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        TreeItem* block = draggedItem(event->mimeData());
        TreeItem* target = frameItem(itemAt(event->position().toPoint()));
        event->acceptProposedAction();
        // The base class is not called, so Qt moves no nodes itself. The callback changes the
        // frame's list, and the tree follows when it is refilled.
        if (dropped_ && block && target) dropped_(block, target);
    }

private:
    std::function<void(TreeItem*, TreeItem*)> dropped_;
};

DocumentSettings settingsFor(const CommandLine& line, const Libraries& libs, const DesignerProfile& profile)
{
    // The values are matched to the fields of DocumentSettings by position, so a field added or
    // moved there has to be followed here.
    return {libs.globalMode, libs.globalLibrary, line.registry, profile.form, libs.formRegistryKey};
}

// The keys of the menu commands.
QList<QKeySequence> keysOf(unsigned id)
{
    // The first key of a list is the one Qt shows beside the menu text; the second works as well
    // but stays unseen. Commands without a case get an empty list and so no key.
    switch (id) {
    case ids::cmdOeffnen: return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case ids::cmdSpeichern: return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case ids::cmdKopieren: return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case ids::cmdEinfuegen: return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case ids::cmdAusschneiden: return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case ids::cmdRueckgaengig:
        return {QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
    default: return {};
    }
}

FrameModes modesFor(const CommandLine& line) { return {line.al, line.qvx, line.registry, line.ktr}; }


}  // namespace

MainWindow::MainWindow(const CommandLine& line, const Libraries& libraries, const DesignerProfile& profile)
    : doc_(settingsFor(line, libraries, profile), this), frame_(doc_, *this, modesFor(line), line.user)
{
    // The settings have to be read before the views are made, since the loop below applies them to
    // each editor.
    frame_.settings = ReadFrameSettings();
    frame_.programPath = QCoreApplication::applicationFilePath().toStdString();
    hostWindow_ = CreateWindowHandle(nullptr, nullptr, "FormDesigner");
    // The frame sees the host window's messages first, and those it leaves unhandled go on to the
    // previous procedure. That procedure is captured while the lambda is built, before
    // SetWindowProc replaces it; fetched later, it would be this lambda itself.
    SetWindowProc(hostWindow_, [this, before = GetWindowProc(hostWindow_)](HWND h, UINT m, WPARAM w, LPARAM l) {
        bool handled = false;
        const LRESULT result = frame_.AnswerHostMessage(m, w, l, handled);
        if (handled) return result;
        return before ? before(h, m, w, l) : LRESULT(0);
    });
    setWindowTitle(text(ids::sProgrammtitel));
    auto* bands = new QSplitter(Qt::Vertical, this);
    for (int kind = kHead; kind <= kFoot; ++kind) {
        auto* view = new BandView(doc_, kind, bands);
        // Band numbers run one ahead of the array index, so band 1 has slot 0. The number 0 stays
        // free and means all bands in repaint().
        views_[static_cast<std::size_t>(kind - 1)] = view;
        frame_.ApplySettings(view->editor());
        view->pasteAtOriginalPosition = frame_.settings.insertOriginal != 0;
        view->activated = [this, kind] { activateBand(kind); };
        // The view has already gone back to selecting by itself; this brings the frame's tool and
        // the pressed button into line with it.
        view->toolReturned = [this] {
            frame_.SelectTool(ids::sToolAuswahl);
            updateActions();
        };
        view->fieldDropped = [this, kind](const QMimeData* data, int x, int y) {
            return dropField(draggedItem(data), kind, x, y);
        };
        view->fieldFormat = kTreeItemFormat;
        view->sheetOptions = SheetOptions{nullptr, line.al, profile.showEsc};
    }
    // The choice of a form, of blocks to import and the new block's
    // properties are the library dialogs'.
    formChooser = [this](const std::string& library, std::string& form) {
        // The choosers are replaceable function members, so the code that opens a library or
        // imports blocks does not depend on these dialogs.
        return ChooseForm(nullptr, library, frame_.modes().development, false, form);
    };
    blockChooser = [this](const std::string& library, const std::string& form, std::vector<ChosenBlock>& chosen) {
        std::vector<BlockEntry> entries;
        if (!ChooseBlocks(nullptr, library, form, frame_.modes().al, entries)) return false;
        // The dialog's names are turned into storage names here, in the form the mode calls for.
        // After a cancelled dialog the caller's list is left as it was.
        for (const BlockEntry& e : entries) chosen.push_back({EncodeStorageName(e.name, frame_.modes().al), e.band});
        return true;
    };
    newBlockDialog = [](const std::string& library, const std::string& form, std::string& name, std::uint32_t& id,
                        int& band) {
        BlockValues values;
        values.id = NextBlockId(library, form);
        // The type index counts from 0 and the band from 1. The preset kPosition - 1 therefore
        // comes back as band kPosition when the user leaves the type alone.
        values.typeIndex = kPosition - 1;
        if (!RunBlockProperties(nullptr, values, true)) return false;
        name = values.name;
        id = static_cast<std::uint32_t>(values.id);
        band = values.typeIndex + 1;
        return true;
    };
    // The three bands share the client area's height equally.
    for (int i = 0; i < kBandCount; ++i) bands->setStretchFactor(i, 1);
    setCentralWidget(bands);
    buildBars();
    buildDocks();
    buildMenus();
    statusBar()->showMessage(text(ids::sBereit));
    statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The status bar has to ask for the bars' popup itself and, as the one that asked for it, also
    // disposes of the menu.
    connect(statusBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = createPopupMenu();
        menu->exec(statusBar()->mapToGlobal(at));
        menu->deleteLater();
    });
    updateActions();
}

MainWindow::~MainWindow()
{
    // The window procedure holds this object and calls into the frame, so the host window goes
    // first, while both still exist.
    DestroyWindow(hostWindow_);
    WriteFrameSettings(frame_.settings);
    // The document got this window as its host on construction and is destroyed only after this
    // body, so it is detached before it could call a half-destroyed window.
    doc_.setHost(nullptr);
}

// --- Commands ---

QAction* MainWindow::commandAction(unsigned id, const QString& label, QObject* parent)
{
    auto* action = new QAction(label, parent);
    // The refresh covers the other actions too, because one command can change the state of many:
    // after a cut, for instance, a menu item and a button with the same id must agree.
    connect(action, &QAction::triggered, this, [this, id] {
        RunFrameCommand(frame_, id);
        updateActions();
    });
    // The list keeps plain pointers and nothing takes them out again, so register only actions
    // that live as long as the window. Short-lived popups make their actions themselves in
    // popupMenu().
    actions_.emplace_back(id, action);
    return action;
}

// A button's text in the string table: the status text, a line break, the name.
QAction* MainWindow::barButton(QToolBar* bar, unsigned id, bool checkable)
{
    const QString s = text(id);
    // The name is all that follows the first line break: "Makes text bold\nBold" gives the label
    // "Bold" and the status tip "Makes text bold". Without a line break the label is empty.
    QAction* action = commandAction(id, s.section(QLatin1Char('\n'), 1), bar);
    action->setStatusTip(s.section(QLatin1Char('\n'), 0, 0));
    action->setCheckable(checkable);
    bar->addAction(action);
    return action;
}

std::vector<QAction*> MainWindow::actions(unsigned id)
{
    // Refreshed first, so that a caller sees current states even when something other than a
    // command changed them. An id can yield several actions, one in the menu and one on a bar.
    updateActions();
    std::vector<QAction*> found;
    for (auto& [command, action] : actions_)
        if (command == id) found.push_back(action);
    return found;
}

void MainWindow::updateActions()
{
    for (auto& [id, action] : actions_) {
        const CommandState state = FrameCommandState(frame_, id);
        action->setEnabled(state.enabled);
        // setChecked() emits toggled() but not triggered(), so showing a state here does not run
        // the command again.
        if (state.checkable) action->setChecked(state.checked);
        // A new text is the menu item's; a bar's button keeps its name.
        if (!state.text.empty() && qobject_cast<QMenu*>(action->parent()))
            action->setText(QString::fromStdString(state.text));
    }
}

void MainWindow::buildMenus()
{
    HINSTANCE instance = ModuleRegister("FormDesigner");
    std::optional<Menu> menu = LoadMenuResource(instance, ResId("MAINMENU"));
    // Without the resource the window stays usable through its bars, but it has no menu and no
    // plug-in commands.
    if (!menu) return;
    // The lambda calls itself for submenus, which is why it is a std::function with a name and
    // captures by reference.
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* target,
                                                                        const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.isSeparator()) {
                target->addSeparator();
            } else if (item.popup) {
                fill(target->addMenu(QString::fromStdString(item.text)), item.items);
            } else {
                // The field-definition print exists only for the other product line.
                if (item.id == ids::cmdFelddefinitionenDrucken && !frame_.modes().al) continue;
                // The menu becomes the action's parent, and by that parent updateActions() tells a
                // menu item, whose text may change, from a bar's button.
                QAction* action = commandAction(item.id, QString::fromStdString(item.text), target);
                // The bars' items carry a check mark while the bar shows.
                action->setCheckable(bar(item.id) || item.id == ids::cmdBarStatusleiste);
                // Keys are given to the menu's action alone. If a button with the same command had
                // them too, Qt would treat the key as ambiguous and trigger neither.
                action->setShortcuts(keysOf(item.id));
                target->addAction(action);
            }
        }
    };
    QMenu* extras = nullptr;
    for (const MenuItem& popup : menu->items) {
        QMenu* m = menuBar()->addMenu(QString::fromStdString(popup.text));
        fill(m, popup.items);
        // A menu thus shows the state at the moment it opens, not the one after the last command.
        // Submenus need no connection of their own, as the refresh covers their actions as well.
        connect(m, &QMenu::aboutToShow, this, [this] { updateActions(); });
        for (const MenuItem& item : popup.items)
            if (item.id == ids::cmdAnpassen) extras = m;
    }
    // Other programs of the suite hook their commands into "Extras", the
    // menu that holds "Anpassen...".
    plugins_ = FindPlugIns();
    // The callbacks run long after this function has returned, so they read plugins_, doc_ and
    // hostWindow_ from the window and not from locals.
    if (extras)
        AddPlugInItems(
            extras, plugins_, [this] { return PlugInsEnabled(&doc_); },
            [this](unsigned id) { RunPlugIn(plugins_, id, &doc_, hostWindow_); });
}

void MainWindow::buildBars()
{
    mainBar_ = addToolBar(text(ids::sBarAllgemein));
    // saveState() and restoreState() find bars and docks by object name. Another name would make
    // the stored place of that bar unusable.
    mainBar_->setObjectName(QStringLiteral("bar%1").arg(ids::cmdBarAllgemein));
    // The second number tells where the label comes from: 0 takes it from the command's menu item,
    // 1 from the string table, as for the tool buttons.
    const std::pair<unsigned, unsigned> mainButtons[] = {
        {ids::cmdOeffnen, 0},      {ids::cmdFormularAuswaehlen, 0}, {ids::cmdSpeichern, 0},
        {ids::cmdDrucken, 0},      {ids::cmdAusschneiden, 0},       {ids::cmdKopieren, 0},
        {ids::cmdEinfuegen, 0},    {ids::cmdRueckgaengig, 0},       {ids::cmdAllesMarkieren, 0},
        {ids::cmdLoeschen, 0},     {ids::sZoomIn, 1},               {ids::sZoomOut, 1},
        {ids::cmdInfo, 0}};
    HINSTANCE instance = ModuleRegister("FormDesigner");
    std::optional<Menu> menu = LoadMenuResource(instance, ResId("MAINMENU"));
    // Searches the menu depth first and cuts off the key text and the mnemonic mark:
    // "&Open\tCtrl+O" becomes "Open". An id that is not found, or a missing menu, gives an empty
    // label.
    auto menuText = [&menu](unsigned id) {
        std::function<QString(const std::vector<MenuItem>&)> find = [&](const std::vector<MenuItem>& items) {
            for (const MenuItem& item : items) {
                if (item.id == id && !item.popup) return QString::fromStdString(item.text).section('\t', 0, 0).remove('&');
                if (item.popup)
                    if (QString t = find(item.items); !t.isEmpty()) return t;
            }
            return QString();
        };
        return menu ? find(menu->items) : QString();
    };
    for (auto [id, fromStrings] : mainButtons) {
        if (fromStrings) barButton(mainBar_, id, false);
        else mainBar_->addAction(commandAction(id, menuText(id), mainBar_));
    }

    addToolBarBreak();
    toolBar_ = addToolBar(text(ids::sBarBearbeiten));
    toolBar_->setObjectName(QStringLiteral("bar%1").arg(ids::cmdBarBearbeiten));
    // The franking stamp is offered only where the franking service is set up.
    const auto stamp = frankiercom::CreateStamp();
    const bool franking = stamp && stamp->installed();
    for (unsigned id : {ids::sToolAuswahl, ids::sToolRechteck, ids::sToolHLinie, ids::sToolVLinie, ids::sToolText,
                        ids::sToolBild, ids::sToolBriefmarke}) {
        if (id != ids::sToolBriefmarke || franking) barButton(toolBar_, id, true);
    }

    addToolBarBreak();
    formatBar_ = addToolBar(text(ids::sBarAenderungen));
    formatBar_->setObjectName(QStringLiteral("bar%1").arg(ids::cmdBarAenderungen));
    fontName_ = new QComboBox(formatBar_);
    fontName_->setEditable(true);
    fontName_->setMinimumWidth(150);
    // The loop needs the string ids to be consecutive. These entries take the indexes ahead of the
    // installed font families.
    for (unsigned id = ids::sStandardschrift0; id <= ids::sStandardschrift4; ++id) fontName_->addItem(text(id));
    fontName_->addItems(QFontDatabase::families());
    // Qt selects the first entry added to an empty box, so the choice is taken back and the box
    // starts blank.
    fontName_->setCurrentIndex(-1);
    formatBar_->addWidget(fontName_);
    fontSize_ = new QComboBox(formatBar_);
    fontSize_->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72}) fontSize_->addItem(QString::number(size));
    fontSize_->setCurrentIndex(-1);
    formatBar_->addWidget(fontSize_);
    // Runs for a picked entry and for Enter. As the index may not belong to typed text, the text
    // and the full list of entries go along, and the answer is the entry to show, or a negative
    // number to blank the box. Setting the index here does not emit activated() again.
    connect(fontName_, &QComboBox::activated, this, [this](int index) {
        std::vector<std::string> entries;
        for (int i = 0; i < fontName_->count(); ++i) entries.push_back(fontName_->itemText(i).toStdString());
        const int chosen = ApplyFontName(frame_, index, fontName_->currentText().toStdString(), entries);
        if (chosen < 0) fontName_->setEditText(QString());
        else fontName_->setCurrentIndex(chosen);
    });
    connect(fontSize_, &QComboBox::activated, this,
            [this](int) { ApplyFontSize(frame_, fontSize_->currentText().toStdString()); });
    // Has to follow setEditable(true), because the filter also goes on the line edit.
    ConfirmWithEnter(fontName_);
    ConfirmWithEnter(fontSize_);
    HideBoxesWhenVertical(formatBar_);
    // The last three buttons are checkable and hold a pressed state that buttonDown() can report.
    // The first three are plain pushes.
    for (unsigned id : {ids::sFmtLinks, ids::sFmtZentriert, ids::sFmtRechts, ids::sFmtFett, ids::sFmtKursiv,
                        ids::sFmtUnterstrichen})
        barButton(formatBar_, id, id == ids::sFmtFett || id == ids::sFmtKursiv || id == ids::sFmtUnterstrichen);
}

void MainWindow::buildDocks()
{
    variantTree_ = new FrameTree(this, [this](TreeItem* block, TreeItem* target) { frame_.DropBlock(block, target); });
    variantTree_->setObjectName(QStringLiteral("variantTree"));
    variantDock_ = new QDockWidget(text(ids::sBarVariantenbaum), this);
    variantDock_->setObjectName(QStringLiteral("bar%1").arg(ids::cmdBarVariantenbaum));
    variantDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    variantDock_->setWidget(variantTree_);
    addDockWidget(Qt::LeftDockWidgetArea, variantDock_);
    // Commands work on the frame's selected item, so the tree's current node is mirrored there.
    // Clearing the tree also fires this signal, which is why variantTreeChanged() saves the
    // selection beforehand.
    connect(variantTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { frame_.selectedVariantItem = frameItem(item); });
    connect(variantTree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { variantActivated(item); });
    connect(variantTree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = variantTree_->itemAt(at);
        // The clicked node becomes current first, so that the menu's commands act on it and not on
        // the earlier selection. On empty ground the item is null, and variantMenu() then gives no
        // menu.
        if (item) variantTree_->setCurrentItem(item);
        if (QMenu* menu = variantMenu(frameItem(item))) {
            // A chosen command has run by the time exec() returns and may have refilled the tree,
            // so the clicked node must not be used after this line.
            menu->exec(variantTree_->viewport()->mapToGlobal(at));
            menu->deleteLater();
        }
    });

    // Without a drop callback the list only hands out its fields; they are dropped on the band
    // views.
    fieldTree_ = new FrameTree(this, nullptr);
    fieldTree_->setObjectName(QStringLiteral("fieldList"));
    connect(fieldTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { frame_.selectedFieldItem = frameItem(item); });
    connect(fieldTree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = fieldTree_->itemAt(at);
        if (item) fieldTree_->setCurrentItem(item);
        if (QMenu* menu = fieldMenu(frameItem(item))) {
            menu->exec(fieldTree_->viewport()->mapToGlobal(at));
            menu->deleteLater();
        }
    });
    fieldDock_ = new QDockWidget(text(ids::sBarFelderliste), this);
    fieldDock_->setObjectName(QStringLiteral("bar%1").arg(ids::cmdBarFelderliste));
    fieldDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    fieldDock_->setWidget(fieldTree_);
    addDockWidget(Qt::LeftDockWidgetArea, fieldDock_);
    splitDockWidget(variantDock_, fieldDock_, Qt::Vertical);
}

QMenu* MainWindow::popupMenu(const char* menuName, std::size_t popup, const std::function<bool(unsigned)>& keep)
{
    std::optional<Menu> menu = LoadMenuResource(ModuleRegister("FormDesigner"), ResId(menuName));
    // A missing resource or a popup number past its end gives null, which the tree handlers take
    // as no menu. Otherwise the caller shows the menu and disposes of it.
    if (!menu || popup >= menu->items.size()) return nullptr;
    auto* result = new QMenu(this);
    for (const MenuItem& entry : menu->items[popup].items) {
        if (entry.isSeparator()) {
            result->addSeparator();
            continue;
        }
        // Left-out entries can leave separators next to each other; Qt menus collapse those when
        // shown.
        if (!keep(entry.id)) continue;
        QAction* action = result->addAction(QString::fromStdString(entry.text));
        const unsigned id = entry.id;
        // The state is read once while the menu is built. That is enough, since the menu is thrown
        // away after being shown and its actions are not in actions_.
        const CommandState state = FrameCommandState(frame_, id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        action->setChecked(state.checked);
        connect(action, &QAction::triggered, this, [this, id] {
            RunFrameCommand(frame_, id);
            updateActions();
        });
    }
    return result;
}

QMenu* MainWindow::variantMenu(const TreeItem* item)
{
    if (!item) return nullptr;
    // Popups of the context menus: 0 libraries, 1 variants, 2 blocks.
    std::size_t popup = 0;
    // The upper bound keeps listed forms out: with kFormChoice at 100, an item value of 99 can
    // still count as a block, but 100 cannot.
    if (item->data == kDefaultVariant || item->data == kNamedVariant) popup = 1;
    else if (item->data >= kBlockItem && item->data < kFormChoice) popup = 2;
    else if ((item->data == kGlobalGroup || item->data == kCompanyGroup) && !frame_.modes().al) popup = 0;
    else return nullptr;
    // Copying blocks is for the designer's maintenance only.
    return popupMenu("CONTEXTMENUS", popup,
                     [this](unsigned id) { return id != ids::cmdBlockKopieren || frame_.modes().development; });
}

QMenu* MainWindow::fieldMenu(const TreeItem* item)
{
    if (!frame_.OffersFieldMenu(item)) return nullptr;
    // Outside development mode fields are only looked at.
    return popupMenu("CONTEXTMENUS", 4,
                     [this](unsigned id) { return id == ids::cmdFeldeigenschaften || frame_.modes().development; });
}

QMenu* MainWindow::createPopupMenu()
{
    // Qt calls this override for a right click on a bar or dock, so its own list of bars is
    // replaced by the program's menu with its commands and check marks.
    return popupMenu("BARMENU", 0, [](unsigned) { return true; });
}

QWidget* MainWindow::bar(unsigned id) const
{
    // The status bar is deliberately not covered: buildMenus(), barVisible() and showBar() handle
    // its id separately.
    switch (id) {
    case ids::cmdBarAllgemein: return mainBar_;
    case ids::cmdBarBearbeiten: return toolBar_;
    case ids::cmdBarAenderungen: return formatBar_;
    case ids::cmdBarVariantenbaum: return variantDock_;
    case ids::cmdBarFelderliste: return fieldDock_;
    default: return nullptr;
    }
}

bool MainWindow::barVisible(unsigned id)
{
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while
    // the main window is not on screen, and the check marks would then be wrong.
    if (id == ids::cmdBarStatusleiste) return !statusBar()->isHidden();
    QWidget* w = bar(id);
    return w && !w->isHidden();
}

void MainWindow::showBar(unsigned id, bool show)
{
    QWidget* w = id == ids::cmdBarStatusleiste ? statusBar() : bar(id);
    if (w) w->setVisible(show);
}

bool MainWindow::buttonDown(unsigned id)
{
    // The menu item with the same id may not be checkable, so the search goes on to the first
    // action that is.
    for (auto& [command, action] : actions_)
        if (command == id && action->isCheckable()) return action->isChecked();
    return false;
}

// --- Library, forms and blocks ---

bool MainWindow::askForLibrary()
{
    std::string path;
    const std::string title = text(ids::sMenuOeffnen).remove('&').toStdString();
    if (!DlgOpenFile(nullptr, title.c_str(), text(ids::sDateifilter).toStdString().c_str(), path, 0)) return false;
    // Saving is offered only after a file was picked, so a cancelled file dialog asks nothing
    // further. Cancel here keeps the present document.
    if (!frame_.QuerySave()) return false;
    return openLibrary(path);
}

bool MainWindow::reopenLibrary() { return !path_.empty() && openLibrary(path_); }

bool MainWindow::openLibrary(const std::string& path)
{
    // In global mode the forms come from the global library, whatever path was picked; if that
    // library has no path, the given one is read after all.
    const std::string& library = doc_.globalMode() ? doc_.globalLibraryPath() : path;
    // Read before anything is changed: when it fails, path_, forms_ and the document are still
    // those of the library opened earlier.
    auto root = forms::LibraryFile::readShared(library.empty() ? path : library);
    if (!root) {
        DesignerMessage(nullptr, ids::sFehler, MB_OK | MB_ICONERROR, ids::sDateiNichtGeoeffnet,
                        (library.empty() ? path : library).c_str());
        return false;
    }
    path_ = path;
    forms_.clear();
    for (const cfb::Node& form : root->children)
        if (form.storage) forms_.push_back(form.name);
    // When the document opens no form, the library still counts as open. Its forms are then listed
    // in the variant tree, to be chosen there by activation.
    if (doc_.OnOpenDocument(path, formChooser)) return true;
    listForms();
    return true;
}

void MainWindow::listForms()
{
    frame_.variantTree.clear();
    // The cleared list takes its items with it, so the selection is dropped before
    // variantTreeChanged() would look for it.
    frame_.selectedVariantItem = nullptr;
    for (const std::string& form : forms_) frame_.variantTree.add(form, 10, kFormChoice);
    variantTreeChanged();
}

bool MainWindow::chooseForm(const std::string& form)
{
    if (!frame_.QuerySave()) return false;
    // The chooser passed here answers at once with the given name, so the usual way of opening
    // runs without a dialog.
    const bool opened = doc_.OnOpenDocument(path_, [&form](const std::string&, std::string& chosen) {
        chosen = form;
        return true;
    });
    frame_.UpdateCaption();
    return opened;
}

bool MainWindow::loadBlock(const std::string& variant, const std::string& block, bool global)
{
    auto root = forms::LibraryFile::readShared(global ? doc_.globalLibraryPath() : path_);
    // Each step down from library to form, variant and block yields null when the one before did.
    // A name that does not exist thus ends in a missing header.
    const cfb::Node* form = root ? forms::childStorage(*root, doc_.formName()) : nullptr;
    const cfb::Node* v = form ? forms::childStorage(*form, variant) : nullptr;
    const cfb::Node* b = v ? forms::childStorage(*v, block) : nullptr;
    std::optional<forms::BlockHeader> header = b ? ReadBlockHeader(*b) : std::nullopt;
    // The header is checked before saving is offered, so a block that cannot be read does not
    // bother the user with a question.
    if (!header || !frame_.QuerySave()) return false;
    const int kind = BandOfType(header->bandType);
    doc_.LoadBlock(variant, block, kind, global);
    frame_.UpdateCaption();
    // Success is judged by the document: the band has a header only if a block is loaded in it.
    return doc_.GetBlockHeader(kind) != nullptr;
}

void MainWindow::variantActivated(QTreeWidgetItem* item)
{
    const TreeItem* chosen = frameItem(item);
    if (!chosen) return;
    // Forms are tested first, because the block test below has no upper limit. Groups and variants
    // match neither and run no command.
    if (chosen->data == kFormChoice) {
        chooseForm(chosen->text);
    } else if (chosen->data >= kBlockItem) {
        // The command takes its block from the frame's selection, so the activated item is put
        // there first.
        frame_.selectedVariantItem = const_cast<TreeItem*>(chosen);
        RunFrameCommand(frame_, ids::cmdBlockBearbeiten);
    }
}

void MainWindow::formChosen()
{
    setWindowTitle(text(ids::sProgrammtitel));
    frame_.FillVariantTree();
}

void MainWindow::restoreBarState()
{
    // Waits until the docks exist and then runs once, so that a later call does not undo what the
    // user has rearranged since.
    if (barStateLoaded_ || !variantDock_) return;
    barStateLoaded_ = true;
    KeepDockSizes(variantDock_, "Tree");
    KeepDockSizes(fieldDock_, "List");
    // The layout is binary data kept as Base64 text, the form in which closeEvent() writes it.
    if (const std::string layout = ReadBarLayout(); !layout.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(layout)));
}

void MainWindow::bandLoaded(int kind)
{
    BandView* view = bandView(kind);
    view->reload();
    // The view has just started over on the new block, so the editor settings and the paste option
    // are handed to it again, as in the constructor.
    frame_.ApplySettings(view->editor());
    view->pasteAtOriginalPosition = frame_.settings.insertOriginal != 0;
    activateBand(kind);
}

void MainWindow::activateBand(int kind)
{
    // Refilling rebuilds the field tree, so it is left out when the band is active already.
    // Caption and actions are refreshed on each call.
    if (activeBand_ != kind) {
        activeBand_ = kind;
        frame_.FillFieldList(kind);
    }
    frame_.UpdateCaption();
    updateActions();
}

bool MainWindow::dropField(TreeItem* field, int band, int x, int y)
{
    if (band != activeBand_) activateBand(band);
    const bool dropped = frame_.DropField(field, band, x, y);
    updateActions();
    return dropped;
}

bool MainWindow::chooseBlocks(const std::string& globalLibrary, const std::string& form,
                              std::vector<ChosenBlock>& chosen)
{
    // An unset chooser counts as a cancelled dialog.
    return blockChooser && blockChooser(globalLibrary, form, chosen);
}

bool MainWindow::askNewBlock(const std::string& library, const std::string& form, std::string& name,
                             std::uint32_t& id, int& band)
{
    return newBlockDialog && newBlockDialog(library, form, name, id, band);
}

// --- Trees ---

void MainWindow::fillTree(QTreeWidget* tree, const TreeItem& root)
{
    // The nodes store the addresses of the items under root, so those items have to stay in place
    // until the next filling. The root itself gets no node.
    tree->clear();
    std::function<void(QTreeWidgetItem*, const TreeItem&)> add = [&](QTreeWidgetItem* parent, const TreeItem& item) {
        // The node is created inside its parent or the tree, because setExpanded() has an effect
        // only on an item that already belongs to a tree widget.
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, QString::fromStdString(item.text));
        node->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
        for (const auto& child : item.children) add(node, *child);
        node->setExpanded(item.expanded);
    };
    for (const auto& child : root.children) add(nullptr, *child);
}

void MainWindow::variantTreeChanged()
{
    // Clearing the tree makes its current node null and, through the connected handler, the
    // frame's selection as well. It is therefore saved here and put back at the end.
    const TreeItem* selected = frame_.selectedVariantItem;
    fillTree(variantTree_, frame_.variantTree);
    if (QTreeWidgetItem* item = variantItem(selected)) variantTree_->setCurrentItem(item);
    frame_.selectedVariantItem = const_cast<TreeItem*>(selected);
}

QTreeWidgetItem* MainWindow::variantItem(const TreeItem* item) const
{
    if (!item) return nullptr;
    for (QTreeWidgetItemIterator it(variantTree_); *it; ++it)
        if (frameItem(*it) == item) return *it;
    return nullptr;
}

void MainWindow::fieldListChanged()
{
    // Saved for the same reason as in variantTreeChanged(): refilling would otherwise lose the
    // selected field.
    TreeItem* selected = frame_.selectedFieldItem;
    fillTree(fieldTree_, frame_.fieldList);
    for (QTreeWidgetItemIterator it(fieldTree_); *it; ++it)
        if (selected && frameItem(*it) == selected) fieldTree_->setCurrentItem(*it);
    frame_.selectedFieldItem = selected;
}

// --- FrameWindow ---

BandEditor* MainWindow::editor(int band)
{
    // Here 0 is no band and gives null, unlike in repaint(), where it stands for all of them.
    if (band < kHead || band > kFoot) return nullptr;
    return &bandView(band)->editor();
}

void MainWindow::repaint(int band)
{
    for (int kind = kHead; kind <= kFoot; ++kind)
        if (band == 0 || band == kind) bandView(kind)->update();
}

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void MainWindow::putOnClipboard(const Bytes& data) { QGuiApplication::clipboard()->setMimeData(ElementsMimeData(data)); }

Bytes MainWindow::clipboardElements() { return ElementsOf(QGuiApplication::clipboard()->mimeData()); }

// The checks run from left to right and stop at the first that refuses, so during a reorganisation
// the user is not asked about saving.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // The library is not let go while a reorganisation rewrites it; a
    // changed form is offered for saving, and Cancel keeps the window.
    if (frame_.reorganising || ReorganisationRunning() || !QueryCloseFrame(&doc_)) return event->ignore();
    // Without a restored layout nothing is written, so a window closed early does not replace the
    // stored arrangement with the default one.
    if (barStateLoaded_) WriteBarLayout(saveState().toBase64().toStdString());
    event->accept();
}

}  // namespace qvx::designer
