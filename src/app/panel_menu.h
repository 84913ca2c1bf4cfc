#pragma once
// The context menu of a text panel. "Copy" puts the panel's whole text, as
// it is shown, on the clipboard, so a table can go into a note or a mail
// without selecting thousands of lines first.
// A panel of the table area also offers "Export table 1/2/U...", the File
// menu's items, so a table leaves in CSV or JSON from where it is read.
#include <functional>

class QMenu;
class QPlainTextEdit;

// Table 1, 2 or 3 (U) to export.
using ExportTable = std::function<void(int which)>;

// Gives the panel its menu; a right click pops it up. With `exportTable`
// the menu offers the three exports too.
void addCopyMenu(QPlainTextEdit* panel, ExportTable exportTable = {});
// The menu itself ("PanelMenu", with "PanelCopy", "PanelCopySelection",
// "PanelSelectAll" and, given `exportTable`, "PanelExportTable1", "2", "U"),
// owned by the panel and gone once it closes.
QMenu* panelMenu(QPlainTextEdit* panel, const ExportTable& exportTable = {});
