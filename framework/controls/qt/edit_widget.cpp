// The edit field widget with its buttons, and the month calendar popup.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "controls/calendar.h"
#include "controls/edit_control.h"
#include "controls/format_table.h"
#include "controls/library.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"
#include "utils/date.h"

namespace qvx {

namespace {

// Shows an EditControl as a line edit with button strips at its sides, and runs the calendar popup
// for date fields. The control owns the text: typing, pasting, cutting and deleting are sent to
// it, and controlChanged copies the result back to the screen. syncing_ keeps that copying from
// being reported as a caret move. The strips hold no button state but read kind and pressed flags
// from the control. The popup works on a CalendarModel local to ShowCalendarForEdit, which waits
// until the popup is hidden and then hands the outcome to the field.
constexpr int kButtonWidth = 17;

// A text of the library's string table.
QString libraryString(std::uint32_t id)
{
    const std::string* s = ModuleFindString(ModuleFind("QVXClass"), id);
    return s ? CaptionText(*s) : QString();
}

// The button kind decides first: EB_LOOKUP gives 10015 whatever the region is. Only other kinds
// are told apart by region, and an unlisted region gives 0.
DWORD bitmapOfRegion(int kind, DWORD region)
{
    switch (kind) {
    case EB_LOOKUP: return 10015;
    case EB_SEARCH: return 10035;
    case EB_CALENDAR: return 10016;
    default: break;
    }
    switch (region) {
    case EF_REGION3: return 10018;
    case EF_REGION2: return 10020;
    case EF_REGION1: return 10024;
    case EF_REGION4: return 10022;
    case EF_REGION5: return 10028;
    default: return 0;
    }
}

class EditWidget;

// The buttons at one side of the field.
class ButtonStrip : public QWidget {
public:
    ButtonStrip(EditWidget* edit, bool left);
    int preferredWidth() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Regions of this side, left to right (spin: upper and lower half).
    std::vector<DWORD> regions() const;
    // The region of the button under p, or 0 when p hits none.
    DWORD regionAt(const QPoint& p) const;
    QRect rectOf(int index) const;
    EditControl* control() const;
    EditWidget* edit_;
    bool left_;
};

// The widget never decides on its own what an edit does to the text. Key handlers first push Qt's
// caret and selection to the control, then call it, and the control's state returns through
// controlChanged.
class EditWidget : public QLineEdit, public WidgetBinding {
public:
    EditWidget(HWND hwnd, QWidget* parent) : QLineEdit(parent), WidgetBinding(this, hwnd)
    {
        left_ = new ButtonStrip(this, true);
        right_ = new ButtonStrip(this, false);
        // The timer repeats until controlChanged finds an interval of 0 in the control and stops
        // it.
        timer_.setSingleShot(false);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* e = as<EditControl>()) e->timerTick();
        });
        if (auto* e = as<EditControl>()) e->onCalendar = [this] { openCalendar(); };
        // Both signals are needed: the selection can change while the caret stays where it is, and
        // the caret can move with no selection.
        QObject::connect(this, &QLineEdit::cursorPositionChanged, [this](int, int) { pushSelection(); });
        QObject::connect(this, &QLineEdit::selectionChanged, [this] { pushSelection(); });
        controlChanged();
    }

    void controlChanged() override
    {
        auto* e = as<EditControl>();
        if (!e) return;
        // setText, setSelection and setCursorPosition emit the signals connected in the
        // constructor. Without the flag, pushSelection would overwrite the control's selection
        // with half-updated values.
        syncing_ = true;
        const QString t = CaptionText(e->text());
        // setText moves the caret to the end and drops the selection, so it is skipped for an
        // equal text; the caret is set from the control afterwards either way.
        if (text() != t) setText(t);
        // Qt wants start and length, the control keeps start and end: 2 and 5 become
        // setSelection(2, 3).
        if (e->selStart() != e->selEnd()) setSelection(e->selStart(), e->selEnd() - e->selStart());
        else setCursorPosition(e->selEnd());
        setReadOnly(e->readOnly());
        setEchoMode(e->passwordStyle() ? QLineEdit::Password : QLineEdit::Normal);
        const int a = e->alignment();
        setAlignment((a == 2 ? Qt::AlignRight : a == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        setFont(LibraryFont(e->fontRole() == 1 ? FONT_FIXED : e->fontRole() == 2 ? FONT_LARGE : FONT_DIALOG));
        setFrame((e->style() & WS_BORDER) || (e->exStyle() & WS_EX_CLIENTEDGE) || (e->flags() & (EF_FRAME5 | EF_FRAME2)));
        ApplyControlState(this, *e);
        const int l = left_->preferredWidth(), r = right_->preferredWidth();
        // The margins keep the text clear of the strips, which lie on top of the line edit as
        // child widgets.
        setTextMargins(l, 0, r, 0);
        layoutStrips();
        left_->update();
        right_->update();
        // Starting a running timer resets its countdown, so frequent refreshes would keep putting
        // off the tick. It is restarted only when it is idle or the interval differs.
        if (e->timerInterval() == 0) timer_.stop();
        else if (timer_.interval() != e->timerInterval() || !timer_.isActive()) timer_.start(e->timerInterval());
        syncing_ = false;
    }

    EditControl* edit() const { return as<EditControl>(); }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLineEdit::resizeEvent(e);
        layoutStrips();
    }

    bool event(QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Tab has to be caught here, because QWidget::event uses it for moving the focus
            // before keyPressEvent would see it. When the control declines it, the normal focus
            // change follows.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                auto* e = edit();
                const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
                if (e && e->keyDown(EditKey::Tab, back)) return true;
            }
        }
        return QLineEdit::event(ev);
    }

    void keyPressEvent(QKeyEvent* k) override
    {
        auto* e = edit();
        if (!e) return QLineEdit::keyPressEvent(k);
        // The control edits at its own selection, so that must match the caret on screen before
        // any key is passed on.
        pushSelection();
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        switch (k->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The page keys end here whether or not the control uses them.
            e->keyDown(k->key() == Qt::Key_PageUp ? EditKey::PageUp : EditKey::PageDown, shift);
            return;
        case Qt::Key_F2:
            if (!e->keyDown(EditKey::F2, shift)) QLineEdit::keyPressEvent(k);
            return;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            // Only the keypad's plus and minus are commands. The main keys, and keypad ones the
            // control declines, go on to be typed as characters below.
            if (keypad && e->keyDown(k->key() == Qt::Key_Plus ? EditKey::Add : EditKey::Subtract, shift)) return;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A Return the control does not take as a command is typed into it as a carriage
            // return.
            if (!e->keyDown(EditKey::Return, shift)) e->typeChar(U'\r');
            return;
        case Qt::Key_Escape:
            if (e->keyDown(EditKey::Escape, shift)) return;
            e->typeChar(0x1B);
            // An Escape not taken as a command is also left unaccepted, so that it travels on to
            // the parent widget, such as a dialog.
            k->ignore();
            return;
        case Qt::Key_Backspace:
            e->typeChar(0x08);
            return;
        case Qt::Key_Insert:
            // Shift+Insert pastes; Insert alone leaves the switch and is treated like any other
            // key.
            if (shift) {
                e->paste(QApplication::clipboard()->text().toStdString());
                return;
            }
            break;
        case Qt::Key_Delete:
            if (!e->readOnly()) {
                QString t = text();
                int from = selectionStart(), len = selectedText().size();
                // selectionStart is -1 without a selection; then the one character after the caret
                // goes. In "abcd" with the caret at 1 this gives from 1, len 1 and the text "acd".
                // At the end of the text len is 0 and nothing is removed.
                if (from < 0) {
                    from = cursorPosition();
                    len = from < t.size() ? 1 : 0;
                }
                t.remove(from, len);
                e->replaceText(t.toStdString(), from);
            }
            return;
        default: break;
        }
        if (k->matches(QKeySequence::Paste)) {
            e->paste(QApplication::clipboard()->text().toStdString());
            return;
        }
        if (k->matches(QKeySequence::Cut)) {
            // A read-only field neither copies nor removes on Cut, but the key is still consumed.
            if (hasSelectedText() && !e->readOnly()) {
                QApplication::clipboard()->setText(selectedText());
                QString t = text();
                const int from = selectionStart();
                t.remove(from, selectedText().size());
                e->replaceText(t.toStdString(), from);
            }
            return;
        }
        // Swallowed, because QLineEdit's own undo would change the shown text without the control
        // knowing.
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) return;
        const QString typed = k->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            // Converted to UTF-32 so that the control gets whole code points, one call each. With
            // Ctrl held, the key goes to QLineEdit instead.
            for (char32_t c : typed.toStdU32String()) e->typeChar(c);
            return;
        }
        QLineEdit::keyPressEvent(k);  // caret movement, selection, copy
    }

    // Composed characters (dead keys, input methods) go through the mask
    // like typed ones.
    void inputMethodEvent(QInputMethodEvent* ev) override
    {
        auto* e = edit();
        if (!e) return QLineEdit::inputMethodEvent(ev);
        pushSelection();
        // Only committed text reaches the control. The base handler is not called, so text still
        // being composed is not inserted into the line edit.
        for (char32_t c : ev->commitString().toStdU32String()) e->typeChar(c);
        ev->accept();
    }

    void focusInEvent(QFocusEvent* ev) override
    {
        QLineEdit::focusInEvent(ev);
        if (auto* e = edit()) e->focusIn();
    }

    void focusOutEvent(QFocusEvent* ev) override
    {
        QLineEdit::focusOutEvent(ev);
        if (auto* e = edit()) e->focusOut();
    }

    void mouseDoubleClickEvent(QMouseEvent* ev) override
    {
        // Qt's handling runs first, so its word selection has already been pushed to the control
        // when doubleClick is called.
        QLineEdit::mouseDoubleClickEvent(ev);
        if (auto* e = edit()) e->doubleClick(ev->button() == Qt::RightButton);
    }

    // Left empty to suppress QLineEdit's standard menu, whose entries would edit the text past the
    // control.
    void contextMenuEvent(QContextMenuEvent*) override {}

    void dragEnterEvent(QDragEnterEvent* ev) override
    {
        auto* e = edit();
        if (e && e->acceptsFiles() && ev->mimeData()->hasUrls()) ev->acceptProposedAction();
        else ev->ignore();
    }
    void dropEvent(QDropEvent* ev) override
    {
        auto* e = edit();
        const QList<QUrl> urls = ev->mimeData()->urls();
        if (!e || urls.isEmpty()) return;
        // Of several dropped files only the first is used; toLocalFile gives an empty string for a
        // URL that is not a local file.
        e->dropFile(urls.front().toLocalFile().toStdString());
        ev->acceptProposedAction();
    }

private:
    // Reports the caret or selection as start and end: three characters selected from 2 become 2
    // and 5, a bare caret at 4 becomes 4 and 4. Does nothing during controlChanged, which copies
    // the other way.
    void pushSelection()
    {
        auto* e = edit();
        if (!e || syncing_) return;
        if (hasSelectedText()) e->setSelection(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        else e->setSelection(cursorPosition(), cursorPosition());
    }

    // Places the strips one pixel inside the edges. It has to run after a resize and after a
    // change of button kind, since the widths depend on the kind and the right strip on the
    // field's width. With a width of 100 and r = 34, the right strip starts at 65.
    void layoutStrips()
    {
        const int l = left_->preferredWidth(), r = right_->preferredWidth();
        left_->setGeometry(1, 1, l, height() - 2);
        right_->setGeometry(width() - r - 1, 1, r, height() - 2);
        left_->setVisible(l > 0);
        right_->setVisible(r > 0);
    }

    void openCalendar()
    {
        auto* e = edit();
        if (!e) return;
        ShowCalendarForEdit(e->format(), hwnd());
        // The call above returns only after the popup has closed, so this gives the focus back to
        // the field.
        setFocus();
    }

    ButtonStrip* left_;
    ButtonStrip* right_;
    QTimer timer_;
    // Set while controlChanged writes to the line edit; pushSelection then stays silent.
    bool syncing_ = false;
};

ButtonStrip::ButtonStrip(EditWidget* edit, bool left) : QWidget(edit), edit_(edit), left_(left)
{
    // Otherwise the strip would inherit the text cursor of the line edit.
    setCursor(Qt::ArrowCursor);
}

// Defined after EditWidget because it needs the complete class. The result can be null, so callers
// check it before use.
EditControl* ButtonStrip::control() const { return edit_->edit(); }

std::vector<DWORD> ButtonStrip::regions() const
{
    std::vector<DWORD> out;
    EditControl* e = control();
    if (!e) return out;
    const int kind = e->buttonKind();
    const int n = EditControl::buttonCount(kind), nl = EditControl::leftButtonCount(kind);
    // The kind's buttons are numbered from the left, the left side's first. With nl = 1 and n = 3
    // the left strip gets button 0 and the right strip buttons 1 and 2.
    for (int i = left_ ? 0 : nl; i < (left_ ? nl : n); ++i) out.push_back(EditControl::buttonRegion(kind, i));
    return out;
}

int ButtonStrip::preferredWidth() const
{
    EditControl* e = control();
    if (!e) return 0;
    // Spin arrows are stacked, so they need one column of 15 pixels on the right only. Other kinds
    // lie side by side: two buttons take 2 * 17 = 34 pixels, none takes 0, which hides the strip.
    if (e->buttonKind() == EB_SPIN) return left_ ? 0 : 15;
    return static_cast<int>(regions().size()) * kButtonWidth;
}

QRect ButtonStrip::rectOf(int index) const
{
    // The lower half takes the odd pixel: a height of 21 is split into 10 and 11, leaving no dead
    // row between the arrows.
    if (control() && control()->buttonKind() == EB_SPIN)
        return index == 0 ? QRect(0, 0, width(), height() / 2) : QRect(0, height() / 2, width(), height() - height() / 2);
    return QRect(index * kButtonWidth, 0, kButtonWidth, height());
}

DWORD ButtonStrip::regionAt(const QPoint& p) const
{
    const std::vector<DWORD> r = regions();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (rectOf(static_cast<int>(i)).contains(p)) return r[i];
    return 0;
}

void ButtonStrip::paintEvent(QPaintEvent*)
{
    EditControl* e = control();
    if (!e) return;
    QPainter p(this);
    const std::vector<DWORD> r = regions();
    for (std::size_t i = 0; i < r.size(); ++i) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = rectOf(static_cast<int>(i));
        // A button is drawn pressed when its region bit is set in the control's flags, so the look
        // follows the control and not the mouse.
        const bool pressed = e->flags() & r[i];
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (!e->enabled()) opt.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
        QRect inner = opt.rect.adjusted(2, 2, -2, -2);
        // The picture moves one pixel down and right with the sunken button.
        if (pressed) inner.translate(1, 1);
        if (e->buttonKind() == EB_SPIN) {
            opt.rect = inner;
            style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &opt, &p, this);
        } else {
            const int size = std::min(inner.width(), inner.height());
            // Drawn as the largest square that fits the button; the null module stands for the
            // library.
            const QPixmap pm = LibraryImage(nullptr, bitmapOfRegion(e->buttonKind(), r[i]), size);
            p.drawPixmap(inner.center() - QPoint(size / 2, size / 2), pm);
        }
    }
}

void ButtonStrip::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton || !control()) return;
    // The field takes the focus before the control hears of the button, so focusIn comes ahead of
    // buttonDown. A press beside the buttons is passed on as region 0.
    edit_->setFocus();
    control()->buttonDown(regionAt(ev->position().toPoint()));
}

void ButtonStrip::mouseMoveEvent(QMouseEvent* ev)
{
    // Mouse tracking is not switched on here, and without it Qt sends moves only while a button is
    // held. Region 0 tells the control that the mouse has left the buttons.
    if (control()) control()->buttonMove(regionAt(ev->position().toPoint()));
}

void ButtonStrip::mouseReleaseEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton && control()) control()->buttonUp(regionAt(ev->position().toPoint()));
}

// The month calendar: title with arrows, weekday row, 6 x 7 days, and the
// buttons "&Heute" and "Abbrechen" below.
class CalendarPopup : public QWidget {
public:
    // The model is held by reference and must outlive the popup. Having no parent and no delete on
    // close, the popup can live on the caller's stack.
    CalendarPopup(CalendarModel& model, const QFont& font) : QWidget(nullptr, Qt::Popup), model_(model)
    {
        setFont(font);
        setAttribute(Qt::WA_DeleteOnClose, false);
        const QFontMetrics fm(font);
        const int w = fm.horizontalAdvance(QStringLiteral("0123456789")), h = fm.height();
        // Sizes follow the font. If ten digits are 70 wide, d is 14 and a cell 14 + 3 + 6 = 23
        // wide; a font height of 16 gives cells 16 + 3 + 2 = 21 high.
        const int d = w / 5;
        cellW_ = d + d / 4 + 6;
        cellH_ = h + h / 5 + 2;
        arrow_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Wide enough for seven cells or for a long title between the two arrows, whichever is
        // more.
        const int width = std::max(7 * cellW_ + 2 * arrow_, fm.horizontalAdvance(QStringLiteral(" September 1997 ")) + 2 * arrow_) + 4;
        resize(width, 10 * cellH_ + 8);
        today_ = new QPushButton(libraryString(655), this);   // "&Heute"
        cancel_ = new QPushButton(libraryString(654), this);  // "Abbrechen"
        const int by = gridTop() + 6 * cellH_ + cellH_ / 2;
        today_->setGeometry(gridLeft(), by, 3 * cellW_ + 12, cellH_ + 6);
        cancel_->setGeometry(gridLeft() + 4 * cellW_ - 12, by, 3 * cellW_ + 12, cellH_ + 6);
        today_->setEnabled(model_.todayEnabled());
        // The buttons must not take the focus, or the arrow keys would no longer reach the popup's
        // key handlers.
        today_->setFocusPolicy(Qt::NoFocus);
        cancel_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(today_, &QPushButton::clicked, [this] {
            model_.takeToday();
            close(true);
        });
        QObject::connect(cancel_, &QPushButton::clicked, [this] {
            // Cancel counts as a result, namely the one takeNone sets in the model, so it closes
            // with true. Escape and a click outside close with false.
            model_.takeNone();
            close(true);
        });
        repeat_.setInterval(200);
        QObject::connect(&repeat_, &QTimer::timeout, [this] {
            // held_ carries the direction of the arrow being pressed; repainting is needed only
            // when the model did change the month.
            if (model_.moveMonth(held_)) update();
        });
    }

    // Shows the popup and waits until it closes; true when a result was taken.
    bool run(const QRect& field)
    {
        QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
        // Aligned with the field's right edge but not beyond the screen's left edge; if the popup
        // would pass the bottom of the screen, it opens above the field.
        int x = std::max(0, field.right() - width());
        int y = field.bottom();
        if (y + height() > screen.bottom()) y = field.top() - height();
        move(x, y);
        show();
        setFocus();
        // A nested event loop, ended by hideEvent. taken_ stays false if the popup is hidden by
        // anything other than close(true).
        loop_.exec();
        return taken_;
    }

protected:
    int gridLeft() const { return (width() - 7 * cellW_) / 2; }
    int gridTop() const { return 2 * cellH_ + 2; }
    // Cells run row by row, seven to a row: i = 9 is column 2 of row 1, counting from 0.
    QRect cellRect(int i) const { return QRect(gridLeft() + (i % 7) * cellW_, gridTop() + (i / 7) * cellH_, cellW_, cellH_); }
    QRect backArrow() const { return QRect(2, 2, arrow_, cellH_); }
    QRect forwardArrow() const { return QRect(width() - arrow_ - 2, 2, arrow_, cellH_); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // Title: month and year.
        char month[32] = {};
        GetLongMonName(model_.shownMonth().month, month);
        const QString title = QStringLiteral("%1 %2").arg(QString::fromUtf8(month)).arg(model_.shownMonth().year);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(QRect(arrow_ + 2, 2, width() - 2 * arrow_ - 4, cellH_), Qt::AlignCenter, title);
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = backArrow();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowLeft, &opt, &p, this);
        opt.rect = forwardArrow();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &opt, &p, this);
        // Weekday row: the first letters, Monday first.
        p.setFont(font());
        static const char* const days[7] = {"M", "D", "M", "D", "F", "S", "S"};
        for (int i = 0; i < 7; ++i)
            p.drawText(QRect(gridLeft() + i * cellW_, cellH_ + 1, cellW_, cellH_), Qt::AlignCenter, QString::fromLatin1(days[i]));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(gridLeft(), gridTop() - 1, gridLeft() + 7 * cellW_, gridTop() - 1);
        p.drawLine(gridLeft(), gridTop() + 6 * cellH_, gridLeft() + 7 * cellW_, gridTop() + 6 * cellH_);
        const int focus = model_.focusCell();
        for (int i = 0; i < CalendarModel::kCells; ++i) {
            const tagKDATE d = model_.cell(i);
            const QRect r = cellRect(i);
            // Later rules override earlier ones: grey for a neighbouring month, the disabled
            // colour for a day out of bounds, and the highlight colours for the focus cell.
            QColor ink = d.month == model_.shownMonth().month ? Qt::black : palette().color(QPalette::Mid);
            if (!model_.inBounds(d)) ink = palette().color(QPalette::Disabled, QPalette::Text);
            if (i == focus) {
                p.fillRect(r, palette().color(QPalette::Highlight));
                ink = palette().color(QPalette::HighlightedText);
            }
            p.setPen(ink);
            p.drawText(r.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QString::number(d.day));
            // The frame around today is drawn last so that the highlight fill does not cover it.
            if (d.day == model_.today().day && d.month == model_.today().month && d.year == model_.today().year) {
                p.setPen(QColor(192, 0, 0));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint pt = e->position().toPoint();
        // A Qt popup also receives presses made outside it, with positions outside rect(); these
        // close it without a result.
        if (!rect().contains(pt) || e->button() == Qt::RightButton) return close(false);
        if (backArrow().contains(pt) || forwardArrow().contains(pt)) {
            held_ = backArrow().contains(pt) ? -1 : 1;
            // The first step is made at once; the timer adds another every 200 ms while the arrow
            // stays pressed.
            if (model_.moveMonth(held_)) update();
            repeat_.start();
            return;
        }
        // Dragging begins only on a day the model accepts as focus; pressing a refused day leaves
        // dayHeld_ false, so the release does nothing.
        if (const int i = cellAt(pt); i >= 0 && model_.focusDay(model_.cell(i))) {
            dayHeld_ = true;
            update();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint pt = e->position().toPoint();
        // Sliding off the arrow ends the repeating for good: moving back does not restart it, only
        // a new press does.
        if (held_ && !(held_ < 0 ? backArrow() : forwardArrow()).contains(pt)) repeat_.stop();
        if (dayHeld_)
            if (const int i = cellAt(pt); i >= 0 && model_.focusDay(model_.cell(i))) update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        repeat_.stop();
        held_ = 0;
        if (dayHeld_) {
            dayHeld_ = false;
            // Releasing outside the grid keeps the popup open with the focus where the drag left
            // it. Inside, the model's focus day is taken, which is the last day it accepted and
            // not necessarily the cell under the mouse.
            if (cellAt(e->position().toPoint()) >= 0) {
                model_.takeFocus();
                close(true);
            }
        }
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Only Escape acts on the press; the other keys wait for keyReleaseEvent.
        if (e->key() == Qt::Key_Escape) return close(false);
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        static const std::pair<int, CalendarKey> keys[] = {
            {Qt::Key_Return, CalendarKey::Return}, {Qt::Key_Enter, CalendarKey::Return}, {Qt::Key_Home, CalendarKey::Home},
            {Qt::Key_End, CalendarKey::End},       {Qt::Key_Left, CalendarKey::Left},    {Qt::Key_Right, CalendarKey::Right},
            {Qt::Key_Up, CalendarKey::Up},         {Qt::Key_Down, CalendarKey::Down},    {Qt::Key_PageUp, CalendarKey::PageUp},
            {Qt::Key_PageDown, CalendarKey::PageDown},
        };
        for (const auto& [key, action] : keys)
            if (e->key() == key) {
                // A true result from the model means the key has settled the choice, so the popup
                // closes as taken. Otherwise only the view may have moved, and it is repainted.
                if (model_.key(action)) close(true);
                update();
                return;
            }
    }

    // Every way of hiding the popup ends the loop in run, including Qt closing it by itself.
    void hideEvent(QHideEvent*) override { loop_.quit(); }

private:
    // The index of the day cell at pt, or -1 beside the grid.
    int cellAt(const QPoint& pt) const
    {
        for (int i = 0; i < CalendarModel::kCells; ++i)
            if (cellRect(i).contains(pt)) return i;
        return -1;
    }
    // Hides QWidget::close inside this class. taken_ is set before hide, because hiding ends the
    // loop and run then returns taken_.
    void close(bool taken)
    {
        taken_ = taken;
        hide();
    }

    CalendarModel& model_;
    QPushButton* today_;
    QPushButton* cancel_;
    QTimer repeat_;
    QEventLoop loop_;
    int cellW_ = 20, cellH_ = 16, arrow_ = 16;
    // -1 while the back arrow is held, 1 for the forward arrow, 0 for neither.
    int held_ = 0;
    // True from a press on an accepted day until the mouse button is released.
    bool dayHeld_ = false;
    bool taken_ = false;
};

}  // namespace

// Gives null when the window's control is not an EditControl.
QWidget* MakeEditWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<EditControl>(hwnd) ? new EditWidget(hwnd, parent) : nullptr;
}

void ShowCalendarForEdit(DWORD format, HWND edit)
{
    // The lock only tests that the format can be had; it is released at once and not held while
    // the popup is open.
    if (!LockFormat(format)) return;
    UnlockFormat(format);
    CalendarStart start;
    if (!CalendarStartForEdit(edit, start)) return;
    tagKDATE today{};
    GetCurDate(&today);
    CalendarModel model;
    QWidget* field = WindowWidget(edit);
    bool taken = false;
    // Without a widget for the field, or when the model refuses the dates, no popup appears and
    // taken stays false.
    if (model.open(start.date, start.lower, start.upper, today) && field) {
        CalendarPopup popup(model, field->font());
        // The popup is a top-level window, so it needs the field's rectangle in screen
        // coordinates.
        const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
        taken = popup.run(r);
    }
    // Runs after every successful CalendarStartForEdit, even when no popup was shown; taken tells
    // whether the model's result counts.
    CalendarFinishForEdit(edit, start.date, taken, model.result());
}

}  // namespace qvx
