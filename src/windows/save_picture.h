#pragma once
// "Save picture...": the drawing as a PNG file, the whole of it or the part
// in view, in the canvas's own pixels. The main window's File menu and the
// Diagram window both save through here.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QStatusBar;
class QWidget;

struct SavedPicture {
  QString path;   // empty when nothing was written
  QString error;  // why not, when the user chose a file that could not be written
  QSize size;
};

// Asks where to save and what: the whole drawing or its part `visible`
// (a rectangle of the drawing; the choice is offered only when it holds
// something). The dialog starts in `directory` the first time and in the
// folder of the last picture afterwards. Cancelling writes nothing.
SavedPicture savePicture(QWidget* parent, const QImage& drawing, const QRect& visible,
                         const QString& directory);

// The save dialog of pictures, offering `choices` as its filters: the
// chosen path (empty when cancelled) and, in `chosen`, the filter. It starts
// in `directory` the first time and in the folder of the last picture
// afterwards.
QString askPicturePath(QWidget* parent, const QString& title, const QStringList& choices,
                       const QString& directory, const QString& name, QString* chosen);

// Writes a picture as PNG through QImageWriter; false with `error` set when
// it cannot.
bool writePicture(const QImage& picture, const QString& path, QString& error);

// Tells the user how it went: where the picture went on the status bar, or
// why it could not be written in a box of its own. A cancelled dialog says
// nothing.
void reportSavedPicture(QWidget* parent, QStatusBar* bar, const SavedPicture& saved);
