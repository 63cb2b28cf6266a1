/*
 * Shows a Menu in a Qt window and carries out what its items ask for with desktop programs. The
 * AutorunWindow constructor loads the picture, computes the geometry from it, opens the root page
 * and copies the items into the list. Activating a row passes through activateRow to
 * Menu::activate, after which the window closes, refills its list or stays as it is. DesktopShell
 * refers back to the window to minimise it, and closeEvent sets its close flag, which Menu checks
 * before it tries a file again.
 */
#include "Autorun/autorun_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <unistd.h>

#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "win/module.h"

namespace qvx::autorun {
namespace {

QColor colour(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

HINSTANCE captionModule(const std::string& caption)
{
    HINSTANCE module = ModuleFind(caption);
    return module ? module : ModuleRegister(caption);
}

// Exit codes of xdg-open for a missing handler or a failed action.
int desktopOpen(const std::string& path)
{
    if (ProgramPath("xdg-open").empty()) return Shell::kNoAssociation;
    const int code = RunProgram("xdg-open", {path});
    // Only kNoAssociation makes the menu offer its alternatives; 2 stands for any other failure
    // and ends the attempt.
    return code == 0 ? 0 : code == 3 || code == 4 ? Shell::kNoAssociation : 2;
}

}  // namespace

DesktopShell::DesktopShell(QWidget& window, std::string title) : window_(window), title_(std::move(title)) {}

int DesktopShell::open(const std::string& file, const std::vector<std::string>& parameters, bool)
{
    const QFileInfo info(QString::fromStdString(file));
    // Parameters reach an executable file alone; a document goes to the desktop's handler without
    // them. isFile keeps out folders, which usually carry the executable bit too.
    if (info.isFile() && info.isExecutable()) return StartProgram(file, parameters) == 0 ? 0 : 2;
    return desktopOpen(file);
}

int DesktopShell::print(const std::string& file)
{
    if (ProgramPath("lp").empty()) return kNoAssociation;
    // "--" ends the options, so a file name with a leading dash is not taken for one.
    return RunProgram("lp", {"--", file}) == 0 ? 0 : 2;
}

int DesktopShell::explore(const std::string& path, bool) { return desktopOpen(path); }

bool DesktopShell::runAndWait(const std::string& program)
{
    const int code = RunProgramServed(
        program, {}, [](const std::string&) { return std::string(); },
        [] {
            // Events are handled while the program runs, so the window repaints and closeEvent can
            // set the close flag in the meantime.
            QApplication::processEvents();
            return true;
        });
    // Any exit code but -1 counts as ended, even a non-zero one, and lets the menu try the file
    // again.
    return code != -1;
}

void DesktopShell::information(const std::string& caption, const std::string& text)
{
    // The text is passed as an argument to "%s", so percent signs in the settings are shown as
    // they are.
    DLLMsgBox(captionModule(caption), MB_OK | MB_ICONINFORMATION, nullptr, "%s", text.c_str());
}

bool DesktopShell::question(const std::string& caption, const std::string& text)
{
    return DLLMsgBox(captionModule(caption), MB_YESNO | MB_ICONQUESTION, nullptr, "%s", text.c_str()) == IDYES;
}

void DesktopShell::minimise(bool minimised)
{
    if (minimised)
        window_.showMinimized();
    else
        window_.showNormal();
}

AutorunWindow::AutorunWindow(Menu menu, Shell* shell) : menu_(std::move(menu))
{
    // The layout must come from menu_, as the parameter has been moved from by now.
    const Layout& layout = menu_.layout();
    // Created even when another shell is passed in, because closeEvent uses desktop_ without a
    // test.
    desktop_ = std::make_unique<DesktopShell>(*this, layout.title);
    shell_ = shell ? shell : desktop_.get();
    setWindowTitle(QString::fromStdString(layout.title));
    setWindowIcon(iconFor({kProgramIcon, {}}));

    if (!layout.bitmap.empty()) {
        if (std::optional<std::string> bytes = ReadWholeFile(layout.bitmap)) {
            // A file that fails the check is never handed to Qt and leaves picture_ null, so it
            // gives the same message as one Qt can't load. A file that can't be read at all gives
            // no message.
            if (CheckBmp(*bytes))
                picture_.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), int(bytes->size()), "BMP");
            if (picture_.isNull())
                DLLMsgBox(captionModule(layout.title), MB_OK, nullptr, "%s", "Read error");
        }
    }

    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setIconSize(QSize(32, 32));
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, colour(layout.back));
    palette.setColor(QPalette::Text, colour(layout.text));
    list_->setPalette(palette);
    list_->setFrameShape(QFrame::NoFrame);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setStyleSheet(QString("color: %1; background: %2;").arg(colour(layout.text).name(), colour(layout.back).name()));

    // This has to follow the loading of the picture. A null image measures 0 x 0 and yields the
    // minimum width of 400.
    geometry_ = ComputeGeometry(layout, picture_.width(), picture_.height());
    setFixedSize(geometry_.width, geometry_.height);
    move(0, 0);
    list_->setGeometry(0, geometry_.listTop, geometry_.width, layout.heightPage);
    status_->setGeometry(geometry_.statusLeft, geometry_.statusTop, geometry_.statusWidth, layout.heightStatus);

    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { activateRow(list_->row(item)); });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const auto rows = list_->selectionModel()->selectedRows();
        std::optional<std::size_t> selected;
        // Without a selection the optional stays empty, and the menu answers with the page's own
        // status text.
        if (!rows.isEmpty()) selected = std::size_t(rows.front().row());
        status_->setText(QString::fromStdString(menu_.status(selected)));
    });

    // The page is opened before showPage, which reads the top of the status stack.
    menu_.openPage("PageRoot");
    showPage();
}

AutorunWindow::~AutorunWindow() = default;

QString AutorunWindow::statusText() const { return status_->text(); }

QIcon AutorunWindow::iconFor(const Icon& icon)
{
    if (!icon.file.empty()) {
        QIcon fromFile(QString::fromStdString(icon.file));
        // An icon made from an unreadable file has no sizes; the lookup then goes on with the
        // resource number that IconFor set beside the file name.
        if (!fromFile.availableSizes().isEmpty()) return fromFile;
    }
    // Pictures of the built-in icons: the style's standard ones.
    static const std::pair<int, QStyle::StandardPixmap> pictures[] = {
        {130, QStyle::SP_DriveCDIcon},        {134, QStyle::SP_FileIcon},         {135, QStyle::SP_ArrowBack},
        {139, QStyle::SP_DirIcon},            {140, QStyle::SP_DirOpenIcon},      {141, QStyle::SP_FileDialogInfoView},
        {142, QStyle::SP_MessageBoxInformation}, {143, QStyle::SP_DialogHelpButton}, {144, QStyle::SP_ComputerIcon},
        {145, QStyle::SP_DriveNetIcon},       {146, QStyle::SP_TrashIcon},        {148, QStyle::SP_DialogOkButton},
    };
    for (const auto& [resource, picture] : pictures)
        if (resource == icon.resource) return style()->standardIcon(picture);
    // The program icon, 128, is not in the table and ends up here, as does any other number
    // without an entry.
    return style()->standardIcon(QStyle::SP_DesktopIcon);
}

void AutorunWindow::showPage()
{
    list_->clear();
    for (const Item& item : menu_.items()) list_->addItem(new QListWidgetItem(iconFor(item.icon), QString::fromStdString(item.text)));
    status_->setText(QString::fromStdString(menu_.pageStatus()));
}

void AutorunWindow::activateRow(int row)
{
    if (row < 0) return;
    const std::size_t depth = menu_.depth();
    const bool end = menu_.activate(std::size_t(row), *shell_);
    if (end) {
        close();
        return;
    }
    // Entering a page or going back changes the depth by one, while running an action leaves it
    // alone. The list is therefore not rebuilt after an action and keeps its selection.
    if (menu_.depth() != depth || menu_.items().size() != std::size_t(list_->count())) showPage();
}

void AutorunWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole window is filled first, since a small picture leaves margins beside, above and
    // below it.
    painter.fillRect(rect(), colour(menu_.layout().back));
    if (!picture_.isNull()) painter.drawImage(geometry_.pictureLeft, geometry_.pictureTop, picture_);
}

void AutorunWindow::closeEvent(QCloseEvent* event)
{
    // The flag is set before the window goes, so a runAndWait still in progress returns to a menu
    // that opens nothing further.
    desktop_->requestClose();
    event->accept();
}

}  // namespace qvx::autorun
