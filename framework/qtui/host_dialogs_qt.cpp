/*
 * Builds and runs three modal dialogs: a text editor, a read-only text viewer and the choice of
 * records and output before printing. A single presenter object, registered through
 * SetHostDialogPresenter, receives the requests, runs the matching dialog and hands back what the
 * user entered, or nothing after a cancel. The Create functions build the same dialogs without
 * running them, so the dialogs copy whatever their buttons need later from the request.
 */
#include "qtui/host_dialogs_qt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "qt/control_widgets.h"
#include "qtui/qt_text_p.h"
#include "utils/files.h"

namespace qvx {
namespace {

// Read when a dialog is built, so it stands over the window active at that moment. With no active
// window this is null and the dialog has no parent.
QWidget* owner() { return QApplication::activeWindow(); }

// The editor: the text, the extra button, OK and Cancel. A text longer
// than its limit is not accepted.
class TextEditDialog : public QDialog {
public:
    // The request is copied into m_request because the button handlers use it after the
    // constructor has returned, when the caller's object may be gone.
    explicit TextEditDialog(const TextEditRequest& r) : QDialog(owner()), m_request(r)
    {
        setWindowTitle(qs(r.title));
        auto* column = new QVBoxLayout(this);
        m_edit = new QPlainTextEdit(this);
        m_edit->setObjectName(QStringLiteral("text"));
        m_edit->setPlainText(qs(r.text));
        column->addWidget(m_edit, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        UseButtonWords(buttons);
        // The extra button needs both a caption and a handler. Its action role keeps the dialog
        // open when it is pressed.
        if (!r.buttonCaption.empty() && r.pressButton) {
            QPushButton* extra = buttons->addButton(qs(r.buttonCaption), QDialogButtonBox::ActionRole);
            extra->setObjectName(QStringLiteral("extra"));
            connect(extra, &QPushButton::clicked, this, [this] {
                // An empty optional leaves the text alone. Otherwise the insertion goes in at the
                // cursor and replaces a selection.
                if (auto inserted = m_request.pressButton()) m_edit->insertPlainText(qs(*inserted));
            });
        }
        // OK goes through the length check instead of straight to accept, so it can be refused.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { acceptIfFits(); });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
        resize(520, 360);
    }

    std::string text() const { return m_edit->toPlainText().toStdString(); }

private:
    void acceptIfFits()
    {
        // A maxLength of 0 means no limit, and a text exactly at the limit passes. After the
        // warning the dialog stays open with the text kept, so the user can shorten it.
        if (m_request.maxLength && text().size() > m_request.maxLength) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Der Text ist zu lang (höchstens %1 Zeichen).")
                                     .arg(static_cast<qulonglong>(m_request.maxLength)));
            return;
        }
        accept();
    }

    TextEditRequest m_request;
    QPlainTextEdit* m_edit;
};

// The radio buttons exclude each other only within their own group box, so the choice of records
// and the choice of output are independent.
class PrintSelectionDialog : public QDialog {
public:
    explicit PrintSelectionDialog(const PrintSelectionRequest& r) : QDialog(owner())
    {
        setWindowTitle(r.title.empty() ? QStringLiteral("Drucken") : qs(r.title));
        auto* column = new QVBoxLayout(this);
        if (!r.subtitle.empty()) column->addWidget(new QLabel(qs(r.subtitle), this));

        auto* rows = new QGroupBox(QStringLiteral("Datensätze"), this);
        auto* rowsLayout = new QFormLayout(rows);
        m_all = new QRadioButton(QStringLiteral("&Alle"), rows);
        m_range = new QRadioButton(QStringLiteral("&Bereich"), rows);
        m_from = new QLineEdit(qs(r.from), rows);
        m_to = new QLineEdit(qs(r.to), rows);
        m_from->setObjectName(QStringLiteral("from"));
        m_to->setObjectName(QStringLiteral("to"));
        rowsLayout->addRow(m_all);
        // The caption goes before the first label only: "Kunde" gives "Kunde &von:". addRow ties
        // each label to its field, so the access key moves the focus there.
        QString key = r.keyCaption.empty() ? QString() : qs(r.keyCaption) + QStringLiteral(" ");
        rowsLayout->addRow(m_range);
        rowsLayout->addRow(key + QStringLiteral("&von:"), m_from);
        rowsLayout->addRow(QStringLiteral("b&is:"), m_to);
        // Without an editable range the button is disabled and all records are preselected, which
        // also keeps both fields locked.
        m_range->setEnabled(r.rangeEditable);
        (r.rangeEditable ? m_range : m_all)->setChecked(true);
        auto enableRange = [this] {
            m_from->setEnabled(m_range->isChecked());
            m_to->setEnabled(m_range->isChecked());
        };
        connect(m_range, &QRadioButton::toggled, this, enableRange);
        // The initial choice was made before the signal was connected, so the fields are set once
        // by hand here.
        enableRange();
        column->addWidget(rows);

        auto* output = new QGroupBox(QStringLiteral("Ausgabe"), this);
        auto* outLayout = new QVBoxLayout(output);
        m_preview = new QRadioButton(QStringLiteral("&Seitenansicht"), output);
        // Needs no member: choice() reads only m_preview, and preview off means the printer.
        auto* printer = new QRadioButton(QStringLiteral("&Drucker"), output);
        m_preview->setChecked(true);
        outLayout->addWidget(m_preview);
        outLayout->addWidget(printer);
        column->addWidget(output);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        UseButtonWords(buttons);
        // Only the caption changes; the button keeps its accept role. Set after UseButtonWords, so
        // that this caption is the one that stays.
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Drucken"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
    }

    // from and to are filled even when all is set, with whatever the fields hold, so a caller has
    // to look at all first.
    PrintSelectionChoice choice() const
    {
        PrintSelectionChoice c;
        c.all = m_all->isChecked();
        c.from = m_from->text().toStdString();
        c.to = m_to->text().toStdString();
        c.preview = m_preview->isChecked();
        return c;
    }

private:
    QRadioButton* m_all;
    QRadioButton* m_range;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QRadioButton* m_preview;
};

class QtHostDialogs : public HostDialogPresenter {
public:
    std::optional<std::string> editText(const TextEditRequest& r) override
    {
        TextEditDialog d(r);
        // Cancelling or closing the window gives nullopt, which differs from an empty string: that
        // is a text the user emptied and confirmed.
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.text();
    }

    void viewText(const TextViewRequest& r) override
    {
        // CreateTextViewDialog returns a heap object; the unique_ptr deletes it after the run
        // instead of leaving it to the parent window.
        std::unique_ptr<QDialog> d(CreateTextViewDialog(r));
        d->exec();
    }

    std::optional<PrintSelectionChoice> printSelection(const PrintSelectionRequest& r) override
    {
        PrintSelectionDialog d(r);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.choice();
    }
};

// The presenter is registered by address, so it has to outlive every dialog call; a function
// static does.
QtHostDialogs& qtHostDialogs()
{
    static QtHostDialogs p;
    return p;
}

}  // namespace

// The caller gets a dialog that has not been run. If a window was active, that window is its
// parent and deletes it at the latest when it goes itself.
QDialog* CreateTextEditDialog(const TextEditRequest& request) { return new TextEditDialog(request); }

QDialog* CreateTextViewDialog(const TextViewRequest& r)
{
    auto* d = new QDialog(owner());
    d->setWindowTitle(qs(r.title));
    auto* column = new QVBoxLayout(d);
    auto* view = new QPlainTextEdit(d);
    view->setObjectName(QStringLiteral("text"));
    view->setReadOnly(true);
    // No wrapping and a fixed-width font keep text laid out in columns aligned.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(qs(r.text));
    column->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, d);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    // Flag 8: the user may keep a copy of what is shown.
    if (r.flags & 8) {
        QPushButton* save = buttons->addButton(QStringLiteral("&Speichern unter..."), QDialogButtonBox::ActionRole);
        // A copy for the handler, which runs on a click when the request may no longer exist.
        QString text = qs(r.text);
        QObject::connect(save, &QPushButton::clicked, d, [d, text] {
            // Through the suite's file dialog, in its words (and scripted headless).
            std::string chosen;
            // When no file is chosen, nothing is written and the viewer stays open.
            if (!DlgOpenFile(nullptr, "Speichern unter", "Textdateien (*.txt)|*.txt|", chosen, DOF_SAVE)) return;
            const QString name = qs(chosen);
            QFile f(name);
            // Truncating replaces an existing file. The write is tried only after a successful
            // open, and an empty text writes 0 bytes, which is no error.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
                QMessageBox::warning(d, d->windowTitle(),
                                     QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(name));
        });
    }
    // Qt gives the Close button the reject role, so it arrives as rejected; without this
    // connection it would not close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    column->addWidget(buttons);
    d->resize(640, 480);
    return d;
}

QDialog* CreatePrintSelectionDialog(const PrintSelectionRequest& request)
{
    return new PrintSelectionDialog(request);
}

void InstallQtHostDialogs() { SetHostDialogPresenter(&qtHostDialogs()); }

// Only the registration is dropped. The static presenter stays, so it can be installed again.
void RemoveQtHostDialogs() { SetHostDialogPresenter(nullptr); }

}  // namespace qvx
