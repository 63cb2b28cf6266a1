// The memo editor: the container with its toolbar and the rich-text editor
// (a QTextEdit holding the control's document), the context menu, the
// tab-stop dialog of template 602 and the colour dialog.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/library.h"
#include "controls/memo.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"
#include "res/resource.h"
#include "utils/msgbox.h"

namespace qvx {

namespace {

// What Qt's formats do not hold of the document's formats.
enum : int {
    // Tab stops are kept here in their own unit besides Qt's pixel positions, so that reading the
    // document back returns the exact numbers without rounding.
    kPropTabStops = QTextFormat::UserProperty + 1,  // twips
    // The face as loaded. rtfFormat compares it with the current family to notice that the font
    // was changed in the editor.
    kPropFace = QTextFormat::UserProperty + 2,
    kPropCharset = QTextFormat::UserProperty + 3,
    kPropFamily = QTextFormat::UserProperty + 4,
    kPropPitch = QTextFormat::UserProperty + 5,
};
// An inch has 1440 twips, and 1440 / 96 = 15; a tab stop at 720 twips lands at pixel 48.
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch
constexpr WORD CBN_SELCHANGE = 1;

QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QTextBlockFormat blockFormat(const RtfParagraph& p)
{
    QTextBlockFormat f;
    switch (p.align) {
    case RtfAlign::Left: f.setAlignment(Qt::AlignLeft); break;
    case RtfAlign::Center: f.setAlignment(Qt::AlignHCenter); break;
    case RtfAlign::Right: f.setAlignment(Qt::AlignRight); break;
    case RtfAlign::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    QList<QTextOption::Tab> tabs;
    QVariantList twips;
    for (int t : p.tabStops) {
        tabs.append(QTextOption::Tab(t / kTwipsPerPixel, QTextOption::LeftTab));
        twips.append(t);
    }
    f.setTabPositions(tabs);
    // Set even when the list is empty, so TextDocumentToRtf can tell a paragraph without tab stops
    // from a block that lacks the property.
    f.setProperty(kPropTabStops, twips);
    return f;
}

QTextCharFormat charFormat(const RtfCharFormat& r)
{
    QTextCharFormat f;
    if (!r.fontName.empty()) f.setFontFamilies({fromUtf8(r.fontName)});
    // RTF counts font sizes in half points: 21 becomes 10.5 points.
    f.setFontPointSize(r.halfPoints / 2.0);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    // An automatic colour leaves the foreground unset. rtfFormat finds no brush then and keeps the
    // default colour instead of fixing it to a concrete one.
    if (!r.color.automatic) f.setForeground(QColor(r.color.red, r.color.green, r.color.blue));
    f.setProperty(kPropFace, fromUtf8(r.fontName));
    f.setProperty(kPropCharset, r.charset);
    f.setProperty(kPropFamily, static_cast<int>(r.family));
    f.setProperty(kPropPitch, r.pitch);
    return f;
}

// The way back from charFormat. Values that Qt's format does not carry come from the custom
// properties, and base fills in a missing family or size.
RtfCharFormat rtfFormat(const QTextCharFormat& f, const QFont& base)
{
    RtfCharFormat r;
    // The stored face counts only while it still equals the first family. An empty face matches an
    // empty family list, so a run without a font name comes back without one.
    if (f.hasProperty(kPropFace) && f.property(kPropFace).toString() == f.fontFamilies().toStringList().value(0))
        r.fontName = f.property(kPropFace).toString().toStdString();
    else {
        const QStringList families = f.fontFamilies().toStringList();
        r.fontName = (families.isEmpty() ? base.family() : families.first()).toStdString();
    }
    r.charset = f.intProperty(kPropCharset);
    // A format without the property yields 0, and the clamp keeps other values within 0 to 7
    // before the cast to the enum.
    r.family = static_cast<RtfFontFamily>(std::clamp(f.intProperty(kPropFamily), 0, 7));
    r.pitch = f.intProperty(kPropPitch);
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
    // Rounds to the nearest half point, so 10.5 points give 21, with a floor of 2, which is one
    // point.
    r.halfPoints = std::max(2, static_cast<int>(std::lround(points * 2)));
    // RTF knows just bold or not, so weights from DemiBold upwards become bold and lighter ones
    // normal.
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        r.color = RtfColor::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                static_cast<std::uint8_t>(c.blue()));
    }
    return r;
}

}  // namespace

void RtfToTextDocument(const RtfDocument& doc, QTextDocument& out, const RtfCharFormat& fallback)
{
    out.clear();
    QTextCursor c(&out);
    // Groups the whole load into one edit, so listeners get the change at endEditBlock and not for
    // each inserted run.
    c.beginEditBlock();
    c.setCharFormat(charFormat(fallback));
    bool first = true;
    for (const RtfParagraph& p : doc.paragraphs) {
        // A cleared document still has one empty block. The first paragraph formats that block;
        // inserting another would leave a blank paragraph at the top.
        if (first)
            c.setBlockFormat(blockFormat(p));
        else
            c.insertBlock(blockFormat(p));
        first = false;
        for (const RtfRun& run : p.runs) {
            QString text = fromUtf8(run.text);
            // insertText would start a new block at a newline. A line separator keeps the break
            // inside the paragraph and takes one position, like the newline; TextDocumentToRtf
            // turns it back.
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            c.insertText(text, charFormat(run.format));
        }
        // A paragraph without runs has no text to carry a format, so the fallback goes on the
        // block itself and applies to what is typed there.
        if (p.runs.empty()) c.setBlockCharFormat(charFormat(fallback));
    }
    c.endEditBlock();
}

RtfDocument TextDocumentToRtf(const QTextDocument& doc)
{
    RtfDocument out;
    const QFont base = doc.defaultFont();
    // One paragraph comes out per block, also for empty blocks, which end up without runs. Even an
    // empty document therefore yields one paragraph.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        RtfParagraph p;
        const QTextBlockFormat bf = b.blockFormat();
        // The mask drops the vertical flags, so the tests below see the horizontal alignment
        // alone.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        p.align = a & Qt::AlignHCenter ? RtfAlign::Center
                  : a & Qt::AlignRight ? RtfAlign::Right
                  : a & Qt::AlignJustify ? RtfAlign::Justify
                                         : RtfAlign::Left;
        // The stored twips win over the pixel positions. Blocks without the property are converted
        // instead: pixel 48 gives 720.
        if (bf.hasProperty(kPropTabStops)) {
            for (const QVariant& v : bf.property(kPropTabStops).toList()) p.tabStops.push_back(v.toInt());
        } else {
            for (const QTextOption::Tab& t : bf.tabPositions())
                p.tabStops.push_back(static_cast<int>(std::lround(t.position * kTwipsPerPixel)));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            QString text = f.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            p.append(text.toStdString(), rtfFormat(f.charFormat(), base));
        }
        out.paragraphs.push_back(std::move(p));
    }
    return out;
}

// Walks the UTF-16 text and counts a surrogate pair as one character. With a letter, an emoji and
// a letter, position 3 lies after the emoji and gives 2; a position in the middle of the pair
// gives 2 as well.
std::size_t TextPositionToChars(const QTextDocument& doc, int position)
{
    const QString text = doc.toRawText();
    std::size_t chars = 0;
    for (int i = 0; i < position && i < text.size(); ++i, ++chars)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    return chars;
}

// The reverse walk: in the same text, 2 characters lead to position 3. A count beyond the text
// stops at its end.
int CharsToTextPosition(const QTextDocument& doc, std::size_t chars)
{
    const QString text = doc.toRawText();
    int i = 0;
    for (std::size_t k = 0; k < chars && i < text.size(); ++k, ++i)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    // characterCount includes the closing paragraph break, so the last valid cursor position is
    // one less; for an empty document that is 0.
    return std::min(i, static_cast<int>(doc.characterCount()) - 1);
}

namespace {

// The rich-text view of the memo's editor control. controlChanged loads the control's document
// into the view; edits merely set dirty_, and pull converts the text back when the control asks
// for it or the cursor moves. This avoids a conversion for each change notice.
class MemoEditorWidget : public QTextEdit, public WidgetBinding {
public:
    MemoEditorWidget(HWND hwnd, QWidget* parent) : QTextEdit(parent), WidgetBinding(this, hwnd)
    {
        setAcceptRichText(true);
        setTabChangesFocus(false);
        if (auto* e = as<MemoEditor>()) {
            // Lets the control fetch pending edits at the moment it needs the text.
            e->pullFromView = [this] { pull(); };
            // Inserts at the cursor, replacing a selection, and runs through contentsChange like
            // typing, so the new text is marked dirty.
            e->viewInsert = [this](std::string_view text) {
                textCursor().insertText(fromUtf8(text));
                return true;
            };
        }
        QObject::connect(document(), &QTextDocument::contentsChange, [this](int, int, int added) {
            // Loading from the control changes the document too, but that text is not a user edit.
            if (syncing_) return;
            dirty_ = true;
            // The editor holds at most kMemoMaxChars characters.
            if (added > 0 && static_cast<std::size_t>(document()->characterCount() - 1) > kMemoMaxChars) {
                syncing_ = true;
                document()->undo();
                syncing_ = false;
            }
        });
        QObject::connect(this, &QTextEdit::cursorPositionChanged, [this] { reportSelection(); });
        QObject::connect(this, &QTextEdit::selectionChanged, [this] { reportSelection(); });
        controlChanged();
    }

    // The editor outlives its views (a dialog drawn into a picture, a page
    // shown again): it must not call into a view that is gone.
    ~MemoEditorWidget() override
    {
        if (auto* e = as<MemoEditor>()) {
            e->pullFromView = nullptr;
            e->viewInsert = nullptr;
        }
    }

    void controlChanged() override
    {
        auto* e = as<MemoEditor>();
        if (!e || syncing_) return;
        syncing_ = true;
        setFont(LibraryFont(FONT_DIALOG));
        document()->setDefaultFont(font());
        // The text has to be in place before the selection is set, since the positions are worked
        // out from the new document.
        RtfToTextDocument(e->currentDocument(), *document(), e->memoFormat());
        document()->setModified(false);
        // The view now equals the control's document, so there is nothing for pull to hand back.
        dirty_ = false;
        QTextCursor c(document());
        c.setPosition(CharsToTextPosition(*document(), e->selStart()));
        // The anchor sits at the start and the cursor at the end. Positions past the text are cut
        // to its end by CharsToTextPosition.
        c.setPosition(CharsToTextPosition(*document(), e->selEnd()), QTextCursor::KeepAnchor);
        setTextCursor(c);
        setReadOnly(e->readOnly());
        const DWORD style = e->style();
        setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((style & 0x00100000) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        syncing_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* k) override
    {
        const Qt::KeyboardModifiers m = k->modifiers();
        SetKeyModifiers({(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0});
        // Stays 0 for keys the control is not asked about; those go straight to the base class.
        WPARAM key = 0;
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: key = vk::Tab; break;
        case Qt::Key_Escape: key = vk::Escape; break;
        case Qt::Key_F2: key = vk::F2; break;
        case Qt::Key_F10:
            // Shift+F10 is handed to the control as a system key and ends here. Plain F10 leaves
            // the switch and is handled by QTextEdit.
            if (m & Qt::ShiftModifier) {
                SendMessage(hwnd(), viewmsg::SysKeyDown, vk::F10, 0);
                return;
            }
            break;
        default: break;
        }
        // A result other than 0 means the control has used the key, and QTextEdit must not act on
        // it a second time.
        if (key && SendMessage(hwnd(), viewmsg::KeyDown, key, 0)) return;
        if (key == vk::Tab) {
            k->ignore();  // read-only: the dialog moves on
            return;
        }
        QTextEdit::keyPressEvent(k);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // A menu opened by keyboard has no mouse position, so the message carries 0. Otherwise x
        // goes into the low 16 bits and y into the next 16: 300, 200 becomes 200 * 65536 + 300 =
        // 13107500. The masks keep a negative coordinate from spilling into the other half.
        const QPoint g = e->reason() == QContextMenuEvent::Keyboard ? QPoint() : e->globalPos();
        SendMessage(hwnd(), viewmsg::ContextMenu, 0, (static_cast<LPARAM>(g.y() & 0xFFFF) << 16) | (g.x() & 0xFFFF));
    }
    bool focusNextPrevChild(bool next) override
    {
        // Tab is the editor's own key (see keyPressEvent).
        auto* e = as<MemoEditor>();
        // Returning false makes Qt deliver Tab to keyPressEvent instead of moving the focus. A
        // read-only editor takes Qt's normal path.
        if (e && !e->readOnly()) return false;
        return QTextEdit::focusNextPrevChild(next);
    }

private:
    void pull()
    {
        auto* e = as<MemoEditor>();
        if (!e || !dirty_) return;
        // Cleared before the hand-over, so a nested pull during takeFromView finds nothing to do.
        dirty_ = false;
        e->takeFromView(TextDocumentToRtf(*document()), true);
    }
    void reportSelection()
    {
        auto* e = as<MemoEditor>();
        if (!e || syncing_) return;
        // The text goes first: the positions reported next refer to the current document, and the
        // control has to know that text to make sense of them.
        pull();
        const QTextCursor c = textCursor();
        // selectionStart is not greater than selectionEnd whichever way the user selected, so the
        // control gets an ordered pair without the direction.
        e->selectionChanged(TextPositionToChars(*document(), c.selectionStart()),
                            TextPositionToChars(*document(), c.selectionEnd()));
    }

    // Set while the view is loaded or an edit undone; it silences the document and cursor signals
    // those steps fire.
    bool syncing_ = false;
    // True when the view has edits that the control has not received.
    bool dirty_ = false;
};

// The memo's outer widget, with the toolbar above the editor. It shows menus for the memo control
// and sends choices back as WM_COMMAND; the text itself passes between MemoEditorWidget and its
// own control.
class MemoWidget : public QWidget, public WidgetBinding {
public:
    MemoWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd)
    {
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        if (auto* m = as<MemoControl>()) {
            // The editor has a window handle of its own, so its widget binds to that and not to
            // the memo's. The stretch of 1 gives it the height the toolbar leaves free.
            editor_ = new MemoEditorWidget(m->editorWindow(), this);
            layout_->addWidget(editor_, 1);
            m->onContextMenu = [this](const Menu& menu, MemoControl::Point at) { showMenu(menu, at); };
            m->caretPosition = [this] {
                // cursorRect is relative to the viewport, hence the mapping to the screen. The
                // bottom left corner is the point just below the caret.
                const QPoint p = editor_ ? editor_->viewport()->mapToGlobal(editor_->cursorRect().bottomLeft())
                                         : QPoint();
                return MemoControl::Point{p.x(), p.y()};
            };
        }
        controlChanged();
    }

    void controlChanged() override
    {
        auto* m = as<MemoControl>();
        if (!m) return;
        // The toolbar window may come later than this widget, so each change looks for it until a
        // widget has been made; after that it is not built again.
        if (m->toolbarWindow() && !toolbar_) {
            toolbar_ = CreateControlWidget(m->toolbarWindow(), this);
            if (toolbar_) {
                layout_->insertWidget(0, toolbar_);
                // The combo boxes are found through their widgets, which exist once the toolbar
                // widget has been created.
                connectCombo(MEMO_FONTNAME);
                connectCombo(MEMO_FONTSIZE);
            }
        }
        ApplyControlState(this, *m);
    }

protected:
    void focusInEvent(QFocusEvent*) override
    {
        if (editor_) editor_->setFocus();
    }

private:
    // The font lists report their choice to the memo (as a combo box's
    // selection-change notification through the toolbar).
    void connectCombo(WORD id)
    {
        auto* m = as<MemoControl>();
        HWND combo = m ? ControlChild(m->toolbarWindow(), id) : nullptr;
        auto* box = qobject_cast<QComboBox*>(WindowWidget(combo));
        if (!box) return;
        // activated fires for a choice by the user, not when code sets the index, so filling or
        // updating the box does not send a command.
        QObject::connect(box, qOverload<int>(&QComboBox::activated), this, [this, id, combo](int) {
            SendMessage(hwnd(), WM_COMMAND, MakeWParam(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        });
    }
    void showMenu(const Menu& menu, MemoControl::Point at)
    {
        QMenu popup(this);
        for (const MenuItem& item : menu.items) {
            if (item.isSeparator()) {
                popup.addSeparator();
                continue;
            }
            QAction* a = popup.addAction(fromUtf8(item.text));
            // The command id travels with the action, so the choice does not depend on the item's
            // text.
            a->setData(item.id);
            if (item.flags & kMenuChecked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            a->setEnabled(!(item.flags & kMenuGrayed));
        }
        QAction* chosen = popup.exec(QPoint(at.x, at.y));
        // exec blocks until the menu closes and returns null when it is dismissed, in which case
        // no command is sent. The action belongs to popup, so its id is read before popup goes out
        // of scope.
        if (chosen) SendMessage(hwnd(), WM_COMMAND, static_cast<WPARAM>(chosen->data().toInt()), 0);
    }

    QVBoxLayout* layout_ = nullptr;
    MemoEditorWidget* editor_ = nullptr;
    QWidget* toolbar_ = nullptr;
};

// ----------------------------------------------------------------- dialogs

class QtMemoDialogs : public MemoDialogs {
public:
    // Builds the dialog from its template and edits the model in place while it is open. The model
    // therefore changes even when the user cancels; the return value tells the caller whether the
    // result was accepted.
    bool tabStops(HWND owner, MemoTabStopDialog& model) override
    {
        const std::optional<DialogTemplate> tpl = LoadDialogTemplate(ModuleRegister("QVXClass"), MEMO_TABDIALOG);
        if (!tpl) return false;
        QDialog dialog(WindowWidget(owner));
        dialog.setWindowTitle(CaptionText(tpl->caption));
        const QFontMetrics fm(LibraryFont(FONT_DIALOG));
        // Template sizes are in dialog units: 4 make an average character's width and 8 its
        // height. With a width of 7 pixels, 40 units become 40 * 7 / 4 = 70.
        const int bx = std::max(1, fm.averageCharWidth()), by = std::max(1, fm.height());
        auto place = [&](QWidget* w, const qvx::DialogControl& c) {
            w->setGeometry(c.x * bx / 4, c.y * by / 8, c.width * bx / 4, c.height * by / 8);
        };
        dialog.resize(tpl->width * bx / 4, tpl->height * by / 8);
        QLineEdit* edit = nullptr;
        QListWidget* list = nullptr;
        std::vector<std::pair<WORD, QPushButton*>> buttons;
        for (const qvx::DialogControl& c : tpl->controls) {
            QWidget* w = nullptr;
            if (c.windowClass == "Edit") w = edit = new QLineEdit(&dialog);
            else if (c.windowClass == "ListBox") w = list = new QListWidget(&dialog);
            else if (c.windowClass == "Button") {
                auto* b = new QPushButton(CaptionText(c.text), &dialog);
                buttons.emplace_back(c.id, b);
                w = b;
            } else {
                // Controls of other classes are shown as plain labels.
                w = new QLabel(CaptionText(c.text), &dialog);
            }
            place(w, c);
            w->setObjectName(QString::number(c.id));
        }
        // The handlers below need both the edit field and the list, so a template lacking either
        // ends like a cancelled dialog.
        if (!edit || !list) return false;
        bool syncing = false;
        auto refresh = [&] {
            // Clearing the list reports row -1. Without this guard a selection of 2 would be
            // overwritten with -1 before setCurrentRow reads it.
            syncing = true;
            list->clear();
            for (const std::string& t : model.list) list->addItem(fromUtf8(t));
            list->setCurrentRow(model.selected);
            edit->setText(fromUtf8(model.edit));
            syncing = false;
        };
        // textEdited reports typing but not setText, so refresh can fill the field without a
        // guard.
        QObject::connect(edit, &QLineEdit::textEdited, [&](const QString& t) { model.edit = t.toStdString(); });
        QObject::connect(list, &QListWidget::currentRowChanged, [&](int row) {
            if (!syncing) model.selected = row;
        });
        for (auto& [id, button] : buttons) {
            switch (id) {
            case IDOK:
                button->setDefault(true);
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
                break;
            case IDCANCEL: QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject); break;
            case MEMO_TABDIALOG_SET:
                QObject::connect(button, &QPushButton::clicked, [&] {
                    // A refused value beeps. The refresh follows in both cases, so the dialog
                    // shows what the model holds now.
                    if (!model.set()) QApplication::beep();
                    refresh();
                });
                break;
            case MEMO_TABDIALOG_DELETE:
                QObject::connect(button, &QPushButton::clicked, [&] {
                    model.remove();
                    refresh();
                });
                break;
            case MEMO_TABDIALOG_CLEAR:
                QObject::connect(button, &QPushButton::clicked, [&] {
                    model.removeAll();
                    refresh();
                });
                break;
            default: break;
            }
        }
        refresh();
        return dialog.exec() == QDialog::Accepted;
    }

    // An empty result means the user cancelled, which keeps it apart from black, a valid colour.
    std::optional<DWORD> color(HWND owner, DWORD initial) override
    {
        QColorDialog dialog(FromColorRef(initial), WindowWidget(owner));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        UseButtonWords(&dialog);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return ToColorRef(dialog.selectedColor());
    }

    std::optional<MemoFontChoice> font(HWND owner, const MemoFontChoice& initial, int minPoints,
                                       int maxPoints) override
    {
        QFont start(QString::fromStdString(initial.face));
        // The size comes in tenths of a point: 105 becomes 10.5.
        start.setPointSizeF(initial.pointTenths / 10.0);
        // Integer division drops the last digit, so 457 becomes 450. The clamp then lifts a weight
        // of 0 to 100 and caps large ones at 900.
        start.setWeight(static_cast<QFont::Weight>(std::clamp(initial.weight / 10 * 10, 100, 900)));
        start.setItalic(initial.italic);
        start.setUnderline(initial.underline);
        QFontDialog dialog(start, WindowWidget(owner));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        dialog.setOption(QFontDialog::ScalableFonts);
        UseButtonWords(&dialog);
        // Runs the same dialog again until the size lies within the limits, both included, or the
        // user cancels.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted) return std::nullopt;
            const QFont chosen = dialog.selectedFont();
            const double points = chosen.pointSizeF();
            if (points >= minPoints && points <= maxPoints) {
                MemoFontChoice result;
                result.face = chosen.family().toStdString();
                // Back to tenths with rounding, so that a size held slightly below 10.5 still
                // gives 105.
                result.pointTenths = static_cast<int>(std::lround(points * 10));
                result.weight = chosen.weight();
                result.italic = chosen.italic();
                result.underline = chosen.underline();
                return result;
            }
            // The size is refused, not changed: the dialog stays with the choice.
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("Die Schriftgröße muss zwischen %1 und %2 Punkt liegen.")
                                     .arg(minPoints)
                                     .arg(maxPoints));
            // Sets the refused font again so that the next round starts from it and not from the
            // initial one.
            dialog.setCurrentFont(chosen);
        }
    }
};

}  // namespace

QWidget* MakeMemoWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<MemoControl>(hwnd) ? new MemoWidget(hwnd, parent) : nullptr;
}

void InstallMemoServices()
{
    // Static because SetMemoDialogs gets its address; the object has to outlast this call.
    static QtMemoDialogs dialogs;
    SetMemoDialogs(&dialogs);
    // The function asks the font database when it is called, so it reports the families present at
    // that moment.
    SetMemoFontFamilies([] {
        std::vector<MemoFontFamily> list;
        for (const QString& face : QFontDatabase::families()) {
            // Private families are meant for the system's own use and are left out of the choice.
            if (QFontDatabase::isPrivateFamily(face)) continue;
            MemoFontFamily f;
            f.face = face.toStdString();
            // Fixed-pitch faces are reported as 1, the others as 2.
            f.pitch = QFontDatabase::isFixedPitch(face) ? 1 : 2;
            list.push_back(std::move(f));
        }
        return list;
    });
}

}  // namespace qvx
