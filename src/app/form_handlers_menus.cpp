// The menu items. Help's two items open their windows here; every other item is the core's.
// Each slot forwards the event to the core and mirrors the result.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShortcut>

#include "app/tform1.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/mask_window.h"
#include "windows/warning_list_window.h"

using quorvan::Ctl;

// Menu items
void TForm1::Starttest1Click() { click(Ctl::Starttest1); }
void TForm1::Stoptest1Click() { click(Ctl::Stoptest1); }
void TForm1::Clearresults1Click() { click(Ctl::Clearresults1); }
void TForm1::ExportTable1Click() { click(Ctl::ExportTable1); }
void TForm1::ExportTable2Click() { click(Ctl::ExportTable2); }
void TForm1::ExportTableUClick() { click(Ctl::ExportTableU); }
void TForm1::isSMES1Click() { click(Ctl::isSMES1); }
void TForm1::Timer101Click() { click(Ctl::Timer101); }
void TForm1::notITZ1Click() { click(Ctl::notITZ1); }
void TForm1::randomize2Click() { click(Ctl::randomize2); }
void TForm1::Nonreversible1Click() { click(Ctl::Nonreversible1); }
void TForm1::Viewinitial1Click() { click(Ctl::Viewinitial1); }
void TForm1::MainPanel1Click() { click(Ctl::MainPanel1); }
void TForm1::SingleWork1Click() { click(Ctl::SingleWork1); }
void TForm1::Scale1Click() { click(Ctl::Scale1); }
void TForm1::Extended1Click() { click(Ctl::Extended1); }
void TForm1::F2x1Click() { click(Ctl::F2x1); }
void TForm1::F3x1Click() { click(Ctl::F3x1); }
void TForm1::ResT0c1c11Click() { click(Ctl::ResT0c1c11); }
void TForm1::N7Click() { click(Ctl::N7); }
void TForm1::N0colomn1Click() { click(Ctl::N0colomn1); }
void TForm1::Res01231Click() { click(Ctl::Res01231); }
void TForm1::Dontshow1Click() { click(Ctl::Dontshow1); }
void TForm1::INTEGRATEDPanel1Click() { click(Ctl::INTEGRATEDPanel1); }
void TForm1::PanelInt1Click() { click(Ctl::PanelInt1); }
// The list comes up with its mark, with whatever it holds.
void TForm1::Warningsinalist1Click() {
  click(Ctl::Warningsinalist1);
  if (!lab_->checked(Ctl::Warningsinalist1)) return;
  warningList_->show();
  warningList_->raise();
}
void TForm1::notpaint1Click() { click(Ctl::notpaint1); }
void TForm1::WriteRT1Click() { click(Ctl::WriteRT1); }
void TForm1::ResNfbleN11Click() { click(Ctl::ResNfbleN11); }
void TForm1::ResTableN21Click() { click(Ctl::ResTableN21); }
void TForm1::Cytcr1Click() { click(Ctl::Cytcr1); }
void TForm1::Write11Click() { click(Ctl::Write11); }
void TForm1::Write21Click() { click(Ctl::Write21); }
void TForm1::WriteU1Click() { click(Ctl::WriteU1); }
void TForm1::ReadtempN11Click() { click(Ctl::ReadtempN11); }

// "F1" carries a check mark that opening the help leaves as the core has it.
// The F1 key comes here too, from any of the windows, unless a modal window
// (the help itself, say) is up.
void TForm1::F11Click() {
  apply(Ctl::F11);
  if (help_->isVisible() || QApplication::activeModalWidget()) return;
  help_->exec();
}

void TForm1::Quit1Click() { close(); }

// The keys of the window's own, which the core knows nothing of: F1 for the
// help (the menu item's caption already names it, so the key is not put on
// the item a second time) and Ctrl+Q, on an item of its own.
void TForm1::buildKeys() {
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setObjectName("HelpKey");
  help->setContext(Qt::ApplicationShortcut);
  connect(help, &QShortcut::activated, this, &TForm1::F11Click);
  MenuFile->addSeparator();
  Quit1 = MenuFile->addAction("Quit");
  Quit1->setObjectName("Quit1");
  Quit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(Quit1, &QAction::triggered, this, &TForm1::Quit1Click);
}
void TForm1::About1Click() { about_->exec(); }
void TForm1::MainTable1Click() { mask_->exec(); }
