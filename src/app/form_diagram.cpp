// The window's own view of the drawing: View -> "Diagram", a window that
// shows the whole canvas, and File -> "Save picture...". Neither is a
// control of the core; both only read the canvas.
#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "app/surface.h"
#include "app/tform1.h"
#include "canvas/image_canvas.h"
#include "windows/diagram_window.h"
#include "windows/save_picture.h"

using quorvan::Ctl;

void TForm1::buildDiagram() {
  // The status line says where the run is, and why nothing is drawn when
  // the switches keep the drawing off.
  auto runState = [this](bool drawing) {
    QString text = QString("Step %1").arg(lab_->lattice.stepCount);
    if (!drawing) return text;
    if (lab_->checked(Ctl::notpaint1))
      text += ", \"not paint\" is checked: nothing is drawn";
    else if (!lab_->checked(Ctl::CheckBox33) && lab_->checked(Ctl::CheckBox43))
      text += ", \"Not Draw\" is checked: the feeding view records marks but draws nothing";
    return text;
  };
  diagram_ = new DiagramWindow(*canvas_, lab_->runRecord, runState, workingDirectory(), this);
  // "Run" is the laboratory's control: it records the run while checked.
  registerObject(Ctl::DiagramRun, diagram_->runAction());
  connect(diagram_->runAction(), &QAction::triggered, this, &TForm1::DiagramRunClick);

  MenuView->addSeparator();
  Diagram1 = MenuView->addAction("Diagram");
  Diagram1->setObjectName("Diagram1");
  connect(Diagram1, &QAction::triggered, this, &TForm1::Diagram1Click);
  MenuFile->addSeparator();
  Savepicture1 = MenuFile->addAction("Save picture...");
  Savepicture1->setObjectName("Savepicture1");
  connect(Savepicture1, &QAction::triggered, this, &TForm1::Savepicture1Click);
}

void TForm1::DiagramRunClick() {
  click(Ctl::DiagramRun);
  diagram_->refresh();
}

void TForm1::Diagram1Click() {
  diagram_->show();
  diagram_->raise();
  diagram_->activateWindow();
}

// The visible part is what the main window's client area shows of the
// drawing, without the groups that lie over it.
void TForm1::Savepicture1Click() {
  sync();
  reportSavedPicture(
      this, StatusBar1,
      savePicture(this, canvas_->image(), QRect(QPoint(0, 0), surface_->size()), workingDirectory()));
}
