/*
 * Turns the run time's requests for message boxes, progress windows, file dialogs and clipboard
 * texts into Qt calls. One object of each presenter class lives for the whole program, and
 * InstallQtPresenters hands out plain pointers to them. Boxes, progress windows and file dialogs
 * find their parent through ownerOf, which reads the single shared ownerResolver. Small converters
 * map ids, icons, filters and layouts to Qt's forms before a dialog runs; the answer travels back
 * as a button id, a path or an empty optional.
 */
#include "qtui/qtpresenters.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

#include <map>
#include <memory>

#include "db/export_file.h"
#include "qt/control_widgets.h"
#include "qtui/qt_text_p.h"
#include "utils/files.h"
#include "utils/progress.h"

namespace qvx {
namespace {

std::function<QWidget*(HWND)> ownerResolver;

// Null when the resolver finds nothing and no window of the application is active; the dialog then
// opens without a parent.
QWidget* ownerOf(HWND owner)
{
    if (ownerResolver)
        if (QWidget* w = ownerResolver(owner)) return w;
    return QApplication::activeWindow();
}

// The role only tells Qt how to place and treat a button. Which id was pressed comes from the map
// in QtMessages::show, so two ids may share a role.
QMessageBox::ButtonRole buttonRole(int id)
{
    switch (id) {
    case IDOK: case IDRETRY: return QMessageBox::AcceptRole;
    case IDYES: return QMessageBox::YesRole;
    case IDNO: return QMessageBox::NoRole;
    case IDCANCEL: case IDABORT: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtMessages : public MessagePresenter {
public:
    // Runs the box modally and returns the id of the pressed button, or 0 when the box ended
    // without one of the buttons added here.
    int show(const MessageBoxRequest& r) override
    {
        QMessageBox box(ownerOf(r.owner));
        box.setWindowTitle(qs(r.caption));
        box.setIcon(boxIcon(r.icon));
        box.setTextFormat(Qt::RichText);
        box.setText(qs(messageLayoutHtml(r.layout)));
        // The buttons are added with own texts, for which exec() returns no usable id; this map
        // leads from the clicked button back to it.
        std::map<QAbstractButton*, int> ids;
        QPushButton* cancel = nullptr;
        for (std::size_t i = 0; i < r.buttons.size(); ++i) {
            const int id = r.buttons[i];
            // In this box type IDOK stands for "yes to all", so it takes the Yes role and its own
            // word instead of the usual ones for OK.
            const bool yesToAll = (r.style & MB_TYPEMASK) == MB_YESALLNOCANCEL && id == IDOK;
            // Texts given by the caller win, matched by position. The list may be shorter than the
            // buttons: with one text for three buttons, the second and third get their standard
            // words.
            const QString word = i < r.buttonTexts.size() ? qs(r.buttonTexts[i])
                                 : yesToAll               ? QStringLiteral("Ja, &alle")
                                                          : ButtonWord(id);
            QPushButton* b = box.addButton(word, yesToAll ? QMessageBox::YesRole : buttonRole(id));
            ids[b] = id;
            if (id == r.defaultButton) box.setDefaultButton(b);
            if (id == IDCANCEL) cancel = b;
        }
        // Escape closes through Cancel, or the only button of an OK box.
        if (cancel) box.setEscapeButton(cancel);
        else if (r.buttons.size() == 1) box.setEscapeButton(box.defaultButton());
        box.exec();
        auto it = ids.find(box.clickedButton());
        return it == ids.end() ? 0 : it->second;
    }
};

// A view holds one dialog for the length of a run. The caller drives it with update and polls
// cancelled; both handle pending events, so slots and timers can run inside these calls.
class QtProgressView : public ProgressView {
public:
    explicit QtProgressView(const ProgressState& s) : dialog_(new QProgressDialog(ownerOf(s.owner)))
    {
        dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Events are handled during the run, so the other windows must be blocked or the user
        // could work in them meanwhile.
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setCancelButtonText(ButtonWord(IDCANCEL));
        dialog_->setMinimumDuration(0);
        // Must follow setCancelButtonText, which would create a button again.
        if (!s.cancelButton) dialog_->setCancelButton(nullptr);
        // Without these two settings the dialog would reset and hide itself on reaching its
        // maximum, though the run may still go on or start a new range.
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        update(s);
    }
    ~QtProgressView() override { delete dialog_.data(); }

    void update(const ProgressState& s) override
    {
        if (!dialog_) return;
        dialog_->setWindowTitle(qs(s.title));
        dialog_->setLabelText(qs(s.text.empty() ? s.title : s.text));
        // With lower 0, upper 200 and pos 50 the bar stands at a quarter. An empty or reversed
        // range has no measurable progress.
        if (s.upper > s.lower) {
            dialog_->setRange(static_cast<int>(s.lower), static_cast<int>(s.upper));
            dialog_->setValue(static_cast<int>(s.pos));
        } else {
            dialog_->setRange(0, 0);  // busy indicator
        }
        // Follows setValue, which may bring the dialog up by itself; the state's own flag is
        // applied after it.
        dialog_->setVisible(s.visible);
        // The run keeps the user-interface thread; let clicks on Cancel through.
        QCoreApplication::processEvents();
    }

    // Handles waiting events first, so that a click made since the last update counts. A dialog
    // that is gone counts as cancelled, which lets the run end.
    bool cancelled() override
    {
        if (!dialog_) return true;
        QCoreApplication::processEvents();
        return dialog_->wasCanceled();
    }

private:
    // The owner widget is the dialog's parent and may delete it during the run. The pointer then
    // turns null, which update and cancelled check and the destructor's delete tolerates.
    QPointer<QProgressDialog> dialog_;
};

class QtProgress : public ProgressPresenter {
public:
    std::unique_ptr<ProgressView> open(const ProgressState& s) override
    {
        return std::make_unique<QtProgressView>(s);
    }
    // Qt stacks override cursors, so each call with true needs its own call with false: after two
    // on and one off the wait cursor still shows.
    void setWaitCursor(bool on) override
    {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
};

// Description "Texte" with pattern "*.txt;*.csv" becomes "Texte (*.txt *.csv)". A description that
// already has a parenthesis is passed on as it stands and its pattern is not added.
QString qtFilter(const std::vector<FileFilter>& filters)
{
    QStringList parts;
    for (auto& f : filters) {
        QString pattern = qs(f.pattern).replace(';', ' ');
        QString d = qs(f.description);
        parts << (d.contains('(') ? d : QStringLiteral("%1 (%2)").arg(d, pattern));
    }
    return parts.join(QStringLiteral(";;"));
}

class QtFiles : public FileDialogPresenter {
public:
    std::optional<std::string> choose(const FileDialogRequest& r) override
    {
        // A start name that is only a pattern ("*.ktr") names no file.
        QString start = qs(r.name);
        if (start.contains('*') || start.contains('?')) start = QFileInfo(start).path();
        QWidget* parent = ownerOf(r.owner);
        QString title = qs(r.title), filter = qtFilter(r.filters);
        const bool save = r.flags & DOF_SAVE;
        QFileDialog dialog(parent, title, start, filter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Comes after the file mode above because it replaces it, for saving as well as for
        // opening.
        if (r.flags & DOF_FOLDER) {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
        }
        dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
        dialog.setLabelText(QFileDialog::Reject, ButtonWord(IDCANCEL));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }

    // For existing files only. A returned list holds at least one path; cancelling gives an empty
    // optional, not an empty list.
    std::optional<std::vector<std::string>> chooseMany(const FileDialogRequest& r) override
    {
        QFileDialog dialog(ownerOf(r.owner), qs(r.title), qs(r.name), qtFilter(r.filters));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Öffnen"));
        dialog.setLabelText(QFileDialog::Reject, ButtonWord(IDCANCEL));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        std::vector<std::string> paths;
        for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
        return paths;
    }
};

// The exports to the clipboard (db/export_file.h) go to the system's.
class QtExportClipboard : public ExportClipboard {
public:
    // Reports success in every case, as Qt's setText returns no result.
    bool setText(const std::string& text) override
    {
        QApplication::clipboard()->setText(qs(text));
        return true;
    }
    // A clipboard without text gives an empty string, not an empty optional.
    std::optional<std::string> text() override { return QApplication::clipboard()->text().toStdString(); }
};

QtMessages qtMessages;
QtProgress qtProgress;
QtFiles qtFiles;
QtExportClipboard qtClipboard;

}  // namespace

std::string messageLayoutHtml(const MsgLayout& layout)
{
    QString html;
    for (auto& line : layout.lines) {
        const char* align = line.align == MsgAlign::Center ? "center"
                            : line.align == MsgAlign::Right ? "right"
                                                            : "left";
        html += QStringLiteral("<p align=\"%1\" style=\"margin:0\">").arg(QLatin1String(align));
        // A paragraph without content could lose its height; the space keeps the blank line
        // visible.
        if (line.runs.empty()) html += QStringLiteral("&nbsp;");
        for (auto& run : line.runs) {
            // Escaping comes before the bold or italic marks are added, otherwise those would be
            // escaped too and appear as text.
            QString t = qs(run.text).toHtmlEscaped();
            if (run.font == MsgFont::Strong) t = QStringLiteral("<b>%1</b>").arg(t);
            else if (run.font == MsgFont::Variable) t = QStringLiteral("<i>%1</i>").arg(t);
            html += t;
        }
        html += QStringLiteral("</p>");
    }
    return html.toStdString();
}

// Asks for German whatever the system's language is. The application object must exist already,
// since it becomes the translator's parent.
QTranslator* InstallQtGermanTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qt", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void InstallQtPresenters()
{
    SetMessagePresenter(&qtMessages);
    SetProgressPresenter(&qtProgress);
    SetFileDialogPresenter(&qtFiles);
    SetExportClipboard(&qtClipboard);
}

// The owner resolver stays as it was set; only the four presenters are taken back.
void RemoveQtPresenters()
{
    SetMessagePresenter(nullptr);
    SetProgressPresenter(nullptr);
    SetFileDialogPresenter(nullptr);
    SetExportClipboard(nullptr);
}

// Replaces the earlier resolver. It is kept until the next call, so whatever it captures must live
// that long; an empty function leads back to the active window.
void SetQtOwnerResolver(std::function<QWidget*(HWND)> resolver) { ownerResolver = std::move(resolver); }

}  // namespace qvx
