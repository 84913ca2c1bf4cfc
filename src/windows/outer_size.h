#pragma once
// A window's outer size, its frame included where the platform draws one:
// the frame is known only once the window is on screen, so the inner size
// follows whenever the window is shown or its frame changes.
#include <QMargins>
#include <QSize>

class QWidget;

// The inner size that gives a window of these frame margins its outer size
// (never below one pixel a side).
QSize innerSizeFor(QSize outer, QMargins frame);

// Keeps `window` at the outer size `outer` from now on.
void keepOuterSize(QWidget* window, QSize outer);
