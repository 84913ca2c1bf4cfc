/*
 * Builds the right-click menu of a text panel. addCopyMenu switches the panel to a custom context
 * menu and connects the request, so that every right click calls panelMenu to build a new menu;
 * that menu pops up at the click point and deletes itself once closed. The items act on the panel
 * itself, and the export items, which appear only when a callback is given, call it with 1, 2 or
 * 3.
 */
#include "app/panel_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <utility>

QMenu* panelMenu(QPlainTextEdit* panel, const ExportTable& exportTable) {
  auto* menu = new QMenu(panel);
  menu->setObjectName("PanelMenu");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction("Copy");
  copy->setObjectName("PanelCopy");
  QObject::connect(copy, &QAction::triggered, panel,
                   [panel] { QGuiApplication::clipboard()->setText(panel->toPlainText()); });
  QAction* selection = menu->addAction("Copy selection");
  selection->setObjectName("PanelCopySelection");
  // The enabled state is read once, when the menu is built. Because a new menu is built on every
  // click, it matches the selection at that click.
  selection->setEnabled(panel->textCursor().hasSelection());
  QObject::connect(selection, &QAction::triggered, panel, &QPlainTextEdit::copy);
  menu->addSeparator();
  QAction* all = menu->addAction("Select all");
  all->setObjectName("PanelSelectAll");
  QObject::connect(all, &QAction::triggered, panel, &QPlainTextEdit::selectAll);
  // An empty std::function converts to false, so a panel without a callback gets a menu that ends
  // at "Select all".
  if (!exportTable) return menu;
  menu->addSeparator();
  const struct {
    int which;
    const char* caption;
    const char* name;
  } exports[] = {{1, "Export table 1...", "PanelExportTable1"},
                 {2, "Export table 2...", "PanelExportTable2"},
                 {3, "Export table U...", "PanelExportTableU"}};
  for (const auto& e : exports) {
    QAction* a = menu->addAction(e.caption);
    a->setObjectName(e.name);
    // Each lambda captures its own copy of the callback and its own number, so the three items
    // call it with 1, 2 and 3.
    QObject::connect(a, &QAction::triggered, panel, [exportTable, which = e.which] { exportTable(which); });
  }
  return menu;
}

void addCopyMenu(QPlainTextEdit* panel, ExportTable exportTable) {
  panel->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the point in its viewport's coordinates.
  QObject::connect(panel, &QWidget::customContextMenuRequested, panel,
                   [panel, exportTable = std::move(exportTable)](const QPoint& at) {
                     // popup() returns at once. Since each menu deletes itself on close, repeated
                     // right clicks do not pile up menus under the panel.
                     panelMenu(panel, exportTable)->popup(panel->viewport()->mapToGlobal(at));
  });
}
