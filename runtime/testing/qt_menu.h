#pragma once
// The menu bar of a window as a user reaches it: the action of a menu item
// by its popup's text and the start of its own text (mnemonic "&" and
// shortcut included, as the menu shows them).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qvx::testing {

// Null when the window has no menu bar, popup or item of those texts.
inline QAction* MenuAction(QWidget* window, const QString& popup, const QString& itemStart)
{
    const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar) return nullptr;
    for (QAction* top : bar->actions()) {
        if (top->text() != popup || !top->menu()) continue;
        for (QAction* item : top->menu()->actions())
            if (item->text().startsWith(itemStart)) return item;
    }
    return nullptr;
}

}  // namespace qvx::testing
