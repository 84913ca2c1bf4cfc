/*
 * Saves a QImage as PNG after a save dialog, then tells the user how it went. savePicture makes
 * the filter texts, asks through askPicturePath, copies the visible part when that filter is
 * chosen and writes through writePicture. reportSavedPicture turns the resulting SavedPicture into
 * a status bar message or a warning box. The folder of the last choice is a function-local static,
 * shared by every save dialog in the process.
 */
#include "windows/save_picture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QStatusBar>

namespace {

// The folder the last picture went to, for the next dialog.
QString& lastFolder() {
  // Empty until a path has been chosen; it lasts as long as the program does.
  static QString folder;
  return folder;
}

QString sizeText(QSize s) { return QString("%1 x %2").arg(s.width()).arg(s.height()); }

}  // namespace

bool writePicture(const QImage& picture, const QString& path, QString& error) {
  // The format is PNG whatever suffix the path has.
  QImageWriter writer(path, "png");
  if (writer.write(picture)) return true;
  error = writer.errorString();
  return false;
}

QString askPicturePath(QWidget* parent, const QString& title, const QStringList& choices,
                       const QString& directory, const QString& name, QString* chosen) {
  QFileDialog dialog(parent, title);
  dialog.setObjectName("SavePictureDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The toolkit's own dialog, the same on every desktop and under test; the
  // choice of what to save is its filter.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("png");
  dialog.setNameFilters(choices);
  // The folder of the last picture comes first, then `directory`, then the current directory.
  const QString folder = lastFolder().isEmpty() ? directory : lastFolder();
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  dialog.selectFile(name);
  // Cancelling gives an empty path, which callers take to mean nothing was written.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().first();
  lastFolder() = QFileInfo(path).absolutePath();
  // The filter text is handed back as it stands, so the caller can compare it with its own texts.
  if (chosen) *chosen = dialog.selectedNameFilter();
  return path;
}

SavedPicture savePicture(QWidget* parent, const QImage& drawing, const QRect& visible,
                         const QString& directory) {
  // The visible rectangle is cut to the drawing; when nothing is left, only the whole drawing is
  // offered.
  const QRect part = visible & drawing.rect();
  const QString whole = QString("Whole drawing, %1 pixels (*.png)").arg(sizeText(drawing.size()));
  const QString inView = QString("Visible part, %1 pixels (*.png)").arg(sizeText(part.size()));
  QString chosen;
  const QString path =
      askPicturePath(parent, "Save picture", part.isEmpty() ? QStringList{whole} : QStringList{whole, inView},
                     directory, "diagram.png", &chosen);
  if (path.isEmpty()) return {};

  SavedPicture saved;
  // The choice is known by comparing its text with inView's, which starts differently from
  // whole's.
  const QImage picture = chosen == inView ? drawing.copy(part) : drawing;
  if (!writePicture(picture, path, saved.error)) return saved;
  saved.path = path;
  saved.size = picture.size();
  return saved;
}

void reportSavedPicture(QWidget* parent, QStatusBar* bar, const SavedPicture& saved) {
  if (!saved.path.isEmpty()) {
    // Shown for ten seconds.
    bar->showMessage(QString("Picture saved: %1, %2 pixels")
                         .arg(QDir::toNativeSeparators(saved.path), sizeText(saved.size)),
                     10000);
  } else if (!saved.error.isEmpty()) {
    QMessageBox::warning(parent, "Save picture", "The picture was not saved: " + saved.error);
  }
}
