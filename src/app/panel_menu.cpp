#include "app/panel_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>

QMenu* panelMenu(QPlainTextEdit* panel) {
  auto* menu = new QMenu(panel);
  menu->setObjectName("PanelMenu");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction("Copy");
  copy->setObjectName("PanelCopy");
  QObject::connect(copy, &QAction::triggered, panel,
                   [panel] { QGuiApplication::clipboard()->setText(panel->toPlainText()); });
  QAction* selection = menu->addAction("Copy selection");
  selection->setObjectName("PanelCopySelection");
  selection->setEnabled(panel->textCursor().hasSelection());
  QObject::connect(selection, &QAction::triggered, panel, &QPlainTextEdit::copy);
  menu->addSeparator();
  QAction* all = menu->addAction("Select all");
  all->setObjectName("PanelSelectAll");
  QObject::connect(all, &QAction::triggered, panel, &QPlainTextEdit::selectAll);
  return menu;
}

void addCopyMenu(QPlainTextEdit* panel) {
  panel->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the point in its viewport's coordinates.
  QObject::connect(panel, &QWidget::customContextMenuRequested, panel, [panel](const QPoint& at) {
    panelMenu(panel)->popup(panel->viewport()->mapToGlobal(at));
  });
}
