// The window's entry point: the working directory held for this run, the
// main window first, its secondary windows with it (hidden), then the
// message loop.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "app/tform1.h"
#include "lab/working_dir.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second window (or quorvan-lab) on the same folder would share its
  // table files unknowingly: the second is refused at once.
  quorvan::WorkingDirectoryLock lock;
  std::string why;
  if (!lock.acquire(QDir::currentPath().toStdString(), false, why)) {
    std::fprintf(stderr, "quorvan: %s\n", why.c_str());
    QMessageBox::critical(nullptr, "Quorvan", QString::fromStdString(why));
    return 2;
  }
  TForm1 form;
  form.show();
  return app.exec();
}
