// The menu bar and the timers.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/form_build.h"
#include "lab/library_menus.h"
#include "lab/scheduler.h"

using quorvan::Ctl;

namespace {

// Describes one menu entry: the id it is registered under, its caption, whether it toggles, and
// whether a separator follows it.
struct MenuItemDesign {
  Ctl id;
  const char* caption;
  bool checkable;
  bool separatorAfter;
};

}  // namespace

// Adds every top-level menu to MainMenu1, so that bar must already exist. The menus appear in the
// bar in the order they are created here.
void TForm1::buildMenus() {
  // Creates and registers a menu under its id and appends it to the bar. The title goes through
  // fromUtf8, so captions outside ASCII keep their characters.
  auto menu = [this](Ctl id, const char* title) {
    auto* m = make<QMenu>(id, QString::fromUtf8(title), MainMenu1);
    MainMenu1->addMenu(m);
    return m;
  };
  // Built with NAMED rather than menu(), with the same result: the object is registered as
  // Ctl::MenuFile and added to the bar.
  NAMED(MenuFile, QMenu, "File", MainMenu1);
  MainMenu1->addMenu(MenuFile);
  MenuFile2 = menu(Ctl::MenuFile2, "File2");
  MenuInitial = menu(Ctl::MenuInitial, "Initial");
  MenuView = menu(Ctl::MenuView, "View");
  MenuView2 = menu(Ctl::MenuView2, "View 2");
  MenuT6 = menu(Ctl::MenuT6, "T=6");
  MenuNEW = menu(Ctl::MenuNEW, "NEW");
  Menu1DIM = menu(Ctl::Menu1DIM, "1 DIM");
  MenuZAD = menu(Ctl::MenuZAD, "ZAD");
  MenuEXPO1 = menu(Ctl::MenuEXPO1, "EXPO_1");
  MenuWriteRead = menu(Ctl::MenuWriteRead, "Write-Read");
  MenuReN4 = menu(Ctl::MenuReN4, "Re N=4");
  MenuReN5 = menu(Ctl::MenuReN5, "Re N=5");
  MenuReN6n = menu(Ctl::MenuReN6n, "Re N=6(n)");
  MenuReN6 = menu(Ctl::MenuReN6, "Re N=6");
  MenuReN6S = menu(Ctl::MenuReN6S, "Re N=6(+S)");
  MenuPlus = menu(Ctl::MenuPlus, "+++");
  MenuExplore = menu(Ctl::MenuExplore, "Explore");
  MenuHelp = menu(Ctl::MenuHelp, "Help");

  // Each design becomes a registered QAction, added in list order. Each registered id can then be
  // found by control() and reached by wireControls().
  auto items = [this](QMenu* m, std::initializer_list<MenuItemDesign> list) {
    for (const MenuItemDesign& d : list) {
      auto* a = make<QAction>(d.id, QString::fromUtf8(d.caption), m);
      a->setCheckable(d.checkable);
      m->addAction(a);
      if (d.separatorAfter) m->addSeparator();
    }
  };
  // The separator after "Clear results" splits the test commands from the three export items.
  // Those export ids are also the ones the text panels' copy menus click.
  items(MenuFile, {{Ctl::Starttest1, "Start test", false, false},
                   {Ctl::Stoptest1, "Stop test", false, false},
                   {Ctl::Clearresults1, "Clear results", false, true},
                   {Ctl::ExportTable1, "Export table 1...", false, false},
                   {Ctl::ExportTable2, "Export table 2...", false, false},
                   {Ctl::ExportTableU, "Export table U...", false, false}});
  // The trailing true flags put separators between the write, read, mask, Exr.dat and RCA groups,
  // which leaves "Mouse soliton" as the only toggle at the end.
  items(MenuFile2, {{Ctl::WriteCA1, "Write square", false, false},
                    {Ctl::Wsq21, "W sq(2)", false, false},
                    {Ctl::Wsq31, "W sq(3)", false, false},
                    {Ctl::Wsq41, "W sq(4)", false, false},
                    {Ctl::Wsq51, "W sq(5)", false, true},
                    {Ctl::ReadCA1, "Read square", false, false},
                    {Ctl::sq21, "R sq(2)", false, false},
                    {Ctl::Rsq31, "R sq(3)", false, false},
                    {Ctl::sq41, "R sq(4)", false, false},
                    {Ctl::Rsq51, "R sq(5)", false, true},
                    {Ctl::Readmask1, "Read mask", false, false},
                    {Ctl::Writemask1, "Write mask", false, true},
                    {Ctl::Readrandom1, "Read Exr.dat", false, false},
                    {Ctl::Writerandom1, "Write Exr.dat", false, false},
                    {Ctl::WriteRCA1, "Write RCA", false, true},
                    {Ctl::N159101, "Re 15 9 10", false, true},
                    {Ctl::Mousesoliton1, "Mouse soliton", true, false}});
  // Only the last six entries are checkable. The separators after "randomize" and "Non reversible"
  // group them into threes.
  items(MenuInitial, {{Ctl::FShowinitial1, "(F) Show initial", false, true},
                      {Ctl::XXX1, "XXX", false, false},
                      {Ctl::Make1, "Make ", false, false},
                      {Ctl::Iesinv1, "Ies inv", false, true},
                      {Ctl::Clear1, "Clear", false, false},
                      {Ctl::Clearall1, "Clear all", false, true},
                      {Ctl::Line1, "Line", false, false},
                      {Ctl::LineCenter1, "Line Center", false, false},
                      {Ctl::N14, "N times CB", false, false},
                      {Ctl::CBCNtimes1, "CBC... nB times", false, false},
                      {Ctl::Center1, "Center", false, false},
                      {Ctl::RANDOM2, "RANDOM", false, true},
                      {Ctl::READFROMFILE1, "READ FROM FILE", false, false},
                      {Ctl::READFROMFILER1, "READ FROM FILE (R)", false, true},
                      {Ctl::randomize2, "randomize", true, true},
                      {Ctl::isSMES1, "is SMES", true, false},
                      {Ctl::notITZ1, "not ITZ", true, false},
                      {Ctl::Nonreversible1, "Non reversible", true, true},
                      {Ctl::Timer101, "Timer10", true, false},
                      {Ctl::Viewinitial1, "View initial", true, false}});
  // Every entry here toggles except "Main Table", the last one.
  items(MenuView, {{Ctl::MainPanel1, "Main Panel", true, false},
                   {Ctl::SingleWork1, "Single Work", true, false},
                   {Ctl::Scale1, "Scale", true, false},
                   {Ctl::Extended1, "Extended", true, true},
                   {Ctl::F2x1, "F(2)x", true, false},
                   {Ctl::F3x1, "F(3)x", true, true},
                   {Ctl::ResT0c1c11, "Res.T (=0) (c-1) (c+1)", true, false},
                   {Ctl::N7, "Res.T =0=1=2=3=4=5", true, false},
                   {Ctl::N0colomn1, "+0 colomn", true, false},
                   {Ctl::Res01231, "Res 0 => 1,2,3", true, true},
                   {Ctl::Dontshow1, "Don't show", true, true},
                   {Ctl::MainTable1, "Main Table", false, false}});
  items(MenuView2, {{Ctl::INTEGRATEDPanel1, "INTEGRATED Panel", true, false},
                    {Ctl::PanelInt1, "Panel  Int.", false, true},
                    {Ctl::FullSpeed1, "Full speed", true, false},
                    {Ctl::Warningsinalist1, "Warnings in a list", true, false}});
  items(MenuEXPO1, {{Ctl::notpaint1, "not paint", true, false}});
  items(MenuWriteRead, {{Ctl::WriteRT1, "Write RT", false, false}});
  items(MenuExplore, {{Ctl::ResNfbleN11, "Res.Table -> N1", true, false},
                      {Ctl::ResTableN21, "Res.Table -> N2", true, false},
                      {Ctl::Cytcr1, "CH !!! ", true, true},
                      {Ctl::Write11, "Write 1", false, false},
                      {Ctl::Write21, "Write 2", false, false},
                      {Ctl::WriteU1, "Write U", false, true},
                      {Ctl::ReadtempN11, "Read temp => N1", false, true},
                      {Ctl::Copy1to2, "Copy 1=> 2", false, false},
                      {Ctl::Copy1toInv2, "Copy 1=> Inv 2", false, false},
                      {Ctl::Copy2to1, "Copy 2 => 1", false, false},
                      {Ctl::Copy1toU, "Copy 1 => U", false, false},
                      {Ctl::CopyUto1, "Copy U => 1", false, false},
                      {Ctl::CopyUto2, "Copy U => 2", false, false}});
  // F1 is a toggle, while About is a plain command.
  items(MenuHelp, {{Ctl::F11, "F1", true, false}, {Ctl::About1, "About", false, false}});

  // The stored tables: one item per library entry, in the library's order.
  const auto library = quorvan::libraryItems();
  // This loop needs the menus above to exist first. control(item.menu) finds a registered QMenu,
  // and an entry whose menu is missing or is not a QMenu is skipped.
  for (std::size_t i = 0; i < library.size(); ++i) {
    const quorvan::LibraryItem& item = library[i];
    auto* m = qobject_cast<QMenu*>(control(item.menu));
    if (!m) continue;
    auto* a = m->addAction(QString::fromUtf8(item.caption));
    // Every '/' and '.' in the built name becomes '_'. For example, a file "a/b.dat" gives the
    // object name "Library_a_b_dat".
    a->setObjectName(
        QString("Library_%1").arg(QString::fromUtf8(item.file)).replace('/', '_').replace('.', '_'));
    // The lambda captures the entry's index i, and that index, not the caption, is what reaches
    // userChooseLibraryItem. sync() runs inside the act() callable, after the guarded call has
    // returned.
    connect(a, &QAction::triggered, this, [this, i] {
      act([this, i] {
        guarded([this, i] { lab_->userChooseLibraryItem(int(i)); });
        sync();
      });
    });
    // Separators follow the library's own flags, so they can fall between entries of any menu.
    if (item.separatorAfter) m->addSeparator();
  }
}

void TForm1::buildTimers() {
  // Intervals and precision come from the laboratory's scheduler, so the
  // window and quorvan-lab tick alike.
  auto timer = [this](Ctl id) {
    // Each timer is a child of the form and is registered under its id.
    auto* t = make<QTimer>(id, this);
    // Scans the whole kTimers table. If no spec matches, the timer keeps QTimer's defaults
    // (interval 0, coarse). If several match, the last one wins.
    for (const quorvan::TimerSpec& spec : quorvan::kTimers) {
      if (spec.timer != id) continue;
      t->setInterval(spec.intervalMs);
      t->setTimerType(spec.precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    }
    return t;
  };
  // This only configures and stores the timers; nothing here starts them.
  Timer1 = timer(Ctl::Timer1);
  Timer10 = timer(Ctl::Timer10);
  Timer11 = timer(Ctl::Timer11);
  Timer2 = timer(Ctl::Timer2);
  Timer3 = timer(Ctl::Timer3);
}
