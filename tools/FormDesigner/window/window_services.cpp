/*
 * Carries the frame's geometry and show mode from run to run and fills a menu with plug-in
 * actions. RestorePlacement only returns the stored mode, so the caller has to show the frame with
 * it; SavePlacement stores the state again and clears the marker property.
 */
#include "FormDesigner/window/window_services.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace qvx::designer {

int RestorePlacement(QMainWindow* frame)
{
    frame->setProperty(kDesignerWindowProperty, 1);
    const Placement p = ReadPlacement();
    if (p.showMode == kShowNormal) frame->setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
    return p.showMode;
}

void SavePlacement(QMainWindow* frame)
{
    Placement p;
    p.showMode = frame->isMaximized() ? kShowMaximized : frame->isMinimized() ? kShowMinimized : kShowNormal;
    const QRect r = frame->geometry();
    p.left = r.left();
    p.top = r.top();
    // QRect::right() is left + width - 1, so the edge is computed: left 100 and width 800 store
    // 900, and RestorePlacement gets 800 back.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    WritePlacement(p);
    frame->setProperty(kDesignerWindowProperty, QVariant());
}

void AddPlugInItems(QMenu* extras, const std::vector<PlugIn>& plugins, std::function<bool()> enabled,
                    std::function<void(unsigned)> run)
{
    if (!extras || plugins.empty()) return;
    extras->addSeparator();
    std::vector<QAction*> served;
    for (const PlugIn& p : plugins) {
        QAction* item = extras->addAction(QString::fromStdString(p.name));
        item->setData(p.commandId);
        if (p.commandId > kLastPlugInCommand) {
            item->setEnabled(false);
            continue;
        }
        served.push_back(item);
        QObject::connect(item, &QAction::triggered, extras, [run, id = p.commandId] { run(id); });
    }
    // Each opening of the menu asks once; items above kLastPlugInCommand are not in the list and
    // stay disabled.
    QObject::connect(extras, &QMenu::aboutToShow, extras, [served, enabled] {
        const bool on = enabled();
        for (QAction* a : served) a->setEnabled(on);
    });
}

}  // namespace qvx::designer
