#pragma once
// A dialog drawn by its Qt view and typed into key by key, as a user types:
// for the tests of the modules' masks, which reach Qt only through here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "controls/control.h"
#include "controls/grid.h"
#include "dlg/dlg.h"
#include "qt/control_widgets.h"
#include "qtui/dialog_view.h"
#include "qtui/qtpresenters.h"
#include "win/window.h"

namespace qvx::testing {

class TypingView {
public:
    explicit TypingView(HWND dialog) : dialog_(dialog), view_(CreateDialogView(dialog))
    {
        view_->show();
        view_->activateWindow();
        settle();
    }

    // Gives the item's field the focus, types over its text, presses Tab.
    bool typeIntoField(WORD id, std::string_view text)
    {
        QWidget* field = widget(id);
        if (!field) return false;
        field->setFocus();
        settle();
        return typeOver(text);
    }

    // Clicks the cell of a table's row, types over its text, presses Tab;
    // false when the cell could not be made the active one.
    bool typeIntoCell(WORD table, int row, WORD field, std::string_view text)
    {
        TableGrid* g = TableFromWindow(DlgGetItem(dialog_, table));
        QWidget* w = widget(table);
        GridRect cell;
        if (!g || !w || !g->cellRect(row, g->fieldIndex(field), cell)) return false;
        const int col = g->fieldIndex(field);
        const auto onCell = [&] { return g->editing() && g->currentRow() == row && g->currentColumn() == col; };
        const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
        // A first click may leave a field whose exit sets the cells anew:
        // then the second one opens the cell.
        for (int click = 0; click < 2 && !onCell(); ++click) {
            QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(w, &press);
            settle();
        }
        return onCell() && typeOver(text);
    }

    // The text of the widget with the focus.
    std::string focusedText() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? GetWindowText(WidgetWindow(w)) : std::string("(no focus)");
    }

    // Whether the item's widget, or a widget inside it, has the focus.
    bool focusIn(WORD id) const
    {
        QWidget* w = widget(id);
        QWidget* now = QApplication::focusWidget();
        return w && now && (w == now || w->isAncestorOf(now));
    }

    // Runs the action with message boxes on the screen and draws the view
    // with the first box over it into the file; false when no box came.
    bool pictureWithMessage(const std::function<void()>& action, const std::string& file)
    {
        InstallQtPresenters();
        QImage box;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && box.isNull()) {
                box = modal->grab().toImage();
                modal->close();
            }
        });
        watch.start(20);
        action();
        watch.stop();
        RemoveQtPresenters();
        // The desktop gives the dialog its activation back once the box is gone.
        view_->activateWindow();
        settle();
        if (box.isNull()) return false;
        QImage shot = view_->grab().toImage();
        QPainter p(&shot);
        p.drawImage((shot.width() - box.width()) / 2, (shot.height() - box.height()) / 2, box);
        p.end();
        return shot.save(QString::fromStdString(file));
    }

private:
    QWidget* widget(WORD id) const { return view_->findChild<QWidget*>(QStringLiteral("item%1").arg(id)); }

    // Lets the messages the controls posted and Qt's events run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            DispatchPostedMessages();
            QApplication::processEvents();
        }
    }

    static bool key(Qt::Key k, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget();
        if (!target) return false;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
        return true;
    }

    // Deletes the text from its start, then the keys one by one, then Tab.
    static bool typeOver(std::string_view text)
    {
        if (!key(Qt::Key_Home)) return false;
        for (int i = 0; i < 40; ++i) key(Qt::Key_Delete);
        for (QChar c : QString::fromUtf8(text.data(), static_cast<int>(text.size()))) key(Qt::Key_unknown, QString(c));
        const bool tabbed = key(Qt::Key_Tab);
        settle();
        return tabbed;
    }

    HWND dialog_;
    std::unique_ptr<QDialog> view_;
};

}  // namespace qvx::testing
