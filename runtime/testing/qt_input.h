#pragma once
// The user's mouse and keys for widget tests: events sent as the window
// system would send them to the widget that has the focus, then the events
// they cause handled, so that a test drives the real widgets offscreen.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <string>

namespace qvx::testing {

// A left click at the point of the widget.
inline void ClickAt(QWidget* widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

// Whether the focus stands in a text field.
inline bool FocusInTextField() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    if (QWidget* target = QApplication::focusWidget()) QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

inline void PressTab() { PressKey(Qt::Key_Tab); }
inline void PressEscape() { PressKey(Qt::Key_Escape); }
inline void SelectAll() { PressKey(Qt::Key_A, Qt::ControlModifier); }

// The characters of the UTF-8 text typed one by one.
inline void TypeText(const std::string& text)
{
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        if (QWidget* target = QApplication::focusWidget()) QApplication::sendEvent(target, &typed);
    }
    QApplication::processEvents();
}

}  // namespace qvx::testing
