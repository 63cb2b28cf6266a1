#include "FormDesigner/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FormDesigner/doc/library_select.h"
#include "FormDesigner/doc/test_print.h"
#include "FormDesigner/window/band_view.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

// Roles of a tree item's data: what it is, its name and library flag.
enum Role { kLevel = Qt::UserRole, kName, kGlobal, kBand };
enum Level { kFormItem, kVariantItem, kBlockItem };

QString text(unsigned id)
{
    const std::string* s = ModuleFindString(ModuleRegister("FormDesigner"), id);
    return QString::fromStdString(s ? *s : std::string());
}

QString bandName(int kind)
{
    return text(kind == kHead ? ids::sBandKopf : kind == kFoot ? ids::sBandFuss : ids::sBandPosition);
}

DocumentSettings settingsFor(const CommandLine& line, const Libraries& libs, const DesignerProfile& profile)
{
    return {libs.globalMode, libs.globalLibrary, line.registry, profile.form, libs.formRegistryKey};
}

}  // namespace

MainWindow::MainWindow(const CommandLine& line, const Libraries& libraries, const DesignerProfile& profile)
    : doc_(settingsFor(line, libraries, profile), this), user_(line.user)
{
    setWindowTitle(text(ids::sTitel));
    auto* splitter = new QSplitter(this);
    tree_ = new QTreeWidget(splitter);
    tree_->setHeaderLabel(text(ids::sFormulare));
    auto* right = new QWidget(splitter);
    auto* layout = new QVBoxLayout(right);
    for (int kind = kHead; kind <= kFoot; ++kind) {
        layout->addWidget(new QLabel(bandName(kind), right));
        auto* list = new QListWidget(right);
        list->setObjectName(QStringLiteral("band%1").arg(kind));
        layout->addWidget(list);
        bands_[static_cast<std::size_t>(kind - 1)] = list;
        auto* view = new BandView(doc_, kind, right);
        view->sheetOptions = SheetOptions{nullptr, line.al, profile.showEsc};
        layout->addWidget(view, 1);
        views_[static_cast<std::size_t>(kind - 1)] = view;
    }
    setCentralWidget(splitter);
    addToolBar(CreateToolBar(this, views_));
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { itemActivated(item); });
    buildMenu();
    addLibraryCommands(line.qvx);
}

MainWindow::~MainWindow() { doc_.setHost(nullptr); }

void MainWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(text(ids::sMenuDatei));
    file->addAction(text(ids::sMenuOeffnen), this, [this] { askForLibrary(); });
    file->addAction(text(ids::sMenuSpeichern), this, [this] { save(); });
    file->addAction(text(ids::sMenuDruckvorschau), this, [this] { RunTestPrint(nullptr, doc_); });
    file->addSeparator();
    file->addAction(text(ids::sMenuBeenden), this, [this] { close(); });
}

// The form choice, the block properties and copy on the tree's block and
// the reorganisation of the library open.
void MainWindow::addLibraryCommands(bool development)
{
    QMenu* menu = menuBar()->addMenu(text(ids::sMenuFormular));
    menu->addAction(text(ids::sMenuFormularAuswaehlen), this, [this, development] {
        std::string form;
        if (ChooseForm(nullptr, treeLibrary(), development, false, form)) chooseForm(form);
    });
    auto blockCommand = [this, development](bool copy) {
        QTreeWidgetItem* item = tree_->currentItem();
        if (!item || !item->parent() || item->data(0, kLevel).toInt() != kBlockItem) return;
        const BlockPlace place{item->parent()->data(0, kName).toString().toStdString(),
                               item->data(0, kName).toString().toStdString(), item->data(0, kGlobal).toBool()};
        if (copy ? CopyBlockWithProperties(doc_, nullptr, place) : EditBlockProperties(doc_, nullptr, place, development))
            formChosen();
    };
    menu->addAction(text(ids::sMenuBlockeigenschaften), this, [blockCommand] { blockCommand(false); });
    if (development) menu->addAction(text(ids::sMenuBlockKopieren), this, [blockCommand] { blockCommand(true); });
    menu->addSeparator();
    menu->addAction(text(ids::sMenuReorganisation), this, [this] {
        if (!doc_.libraryPath().empty()) ReorganiseLibrary(nullptr, doc_.libraryPath());
    });
}

bool MainWindow::askForLibrary()
{
    std::string path;
    const std::string title = text(ids::sMenuOeffnen).remove('&').toStdString();
    if (!DlgOpenFile(nullptr, title.c_str(), text(ids::sDateifilter).toStdString().c_str(), path, 0)) return false;
    if (doc_.SaveIfModified(true) == IDCANCEL) return false;
    return openLibrary(path);
}

const std::string& MainWindow::treeLibrary() const { return doc_.globalMode() ? doc_.globalLibraryPath() : path_; }

bool MainWindow::openLibrary(const std::string& path)
{
    path_ = path;
    const std::string& library = treeLibrary();
    auto root = forms::LibraryFile::readShared(library);
    if (!root) {
        DesignerMessage(nullptr, ids::sFehler, MB_OK | MB_ICONERROR, ids::sDateiNichtGeoeffnet, library.c_str());
        return false;
    }
    tree_->clear();
    for (const cfb::Node& form : root->children) {
        if (!form.storage) continue;
        auto* item = new QTreeWidgetItem(tree_, {QString::fromStdString(form.name)});
        item->setData(0, kLevel, kFormItem);
        item->setData(0, kName, QString::fromStdString(form.name));
    }
    setWindowTitle(text(ids::sTitel) + " - " + QString::fromStdString(path));
    // In registry mode the form of the settings opens at once; otherwise
    // the user chooses one in the tree.
    doc_.OnOpenDocument(path, nullptr);
    return true;
}

bool MainWindow::chooseForm(const std::string& form)
{
    if (doc_.SaveIfModified(true) == IDCANCEL) return false;
    for (int kind = kHead; kind <= kFoot; ++kind) bandList(kind)->clear();
    return doc_.OnOpenDocument(path_, [&form](const std::string&, std::string& chosen) {
        chosen = form;
        return true;
    });
}

void MainWindow::formChosen()
{
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree_->topLevelItem(i);
        qDeleteAll(item->takeChildren());
        if (item->data(0, kName).toString().toStdString() != doc_.formName()) continue;
        if (doc_.globalMode()) fillVariants(item, doc_.globalLibraryPath(), true);
        if (!doc_.globalMode() || doc_.globalLibraryPath() != path_) fillVariants(item, path_, false);
        item->setExpanded(true);
        tree_->setCurrentItem(item);
    }
}

void MainWindow::fillVariants(QTreeWidgetItem* formItem, const std::string& library, bool global)
{
    auto root = forms::LibraryFile::readShared(library);
    const cfb::Node* form = root ? forms::childStorage(*root, doc_.formName()) : nullptr;
    if (!form) return;
    for (const cfb::Node& variant : form->children) {
        if (!variant.storage) continue;
        QString label = variant.name == forms::element::Default ? text(ids::sOriginalformular)
                                                                : QString::fromStdString(variant.name);
        auto* v = new QTreeWidgetItem(formItem, {label});
        v->setData(0, kLevel, kVariantItem);
        v->setData(0, kName, QString::fromStdString(variant.name));
        v->setData(0, kGlobal, global);
        for (const cfb::Node& block : variant.children) {
            if (!block.storage) continue;
            std::optional<forms::BlockHeader> h = ReadBlockHeader(block);
            int kind = h ? static_cast<int>(h->bandType) : kPosition;
            auto* b = new QTreeWidgetItem(v, {QString::fromStdString(block.name) + " (" + bandName(kind) + ")"});
            b->setData(0, kLevel, kBlockItem);
            b->setData(0, kName, QString::fromStdString(block.name));
            b->setData(0, kGlobal, global);
            b->setData(0, kBand, kind);
        }
    }
}

void MainWindow::itemActivated(QTreeWidgetItem* item)
{
    if (!item) return;
    const int level = item->data(0, kLevel).toInt();
    const std::string name = item->data(0, kName).toString().toStdString();
    if (level == kFormItem) {
        chooseForm(name);
    } else if (level == kBlockItem && item->parent()) {
        loadBlock(item->parent()->data(0, kName).toString().toStdString(), name, item->data(0, kGlobal).toBool());
    }
}

bool MainWindow::loadBlock(const std::string& variant, const std::string& block, bool global)
{
    auto root = forms::LibraryFile::readShared(global ? doc_.globalLibraryPath() : path_);
    const cfb::Node* form = root ? forms::childStorage(*root, doc_.formName()) : nullptr;
    const cfb::Node* v = form ? forms::childStorage(*form, variant) : nullptr;
    const cfb::Node* b = v ? forms::childStorage(*v, block) : nullptr;
    int kind = kPosition;
    std::optional<forms::BlockHeader> h = b ? ReadBlockHeader(*b) : std::nullopt;
    if (h && h->bandType >= kHead && h->bandType <= kFoot) kind = static_cast<int>(h->bandType);
    if (doc_.SaveIfModified(true) == IDCANCEL) return false;
    doc_.LoadBlock(variant, block, kind, global);
    return doc_.GetBlockHeader(kind) != nullptr;
}

void MainWindow::bandLoaded(int kind)
{
    QListWidget* list = bandList(kind);
    list->clear();
    for (const FormElement& e : doc_.band(kind).elements) list->addItem(QString::fromStdString(Description(e)));
    bandView(kind)->reload();
}

bool MainWindow::save() { return doc_.OnSaveDocument(); }

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (ReorganisationRunning()) return event->ignore();
    doc_.OnSaveDocument();
    event->accept();
}

}  // namespace qvx::designer
