#pragma once
// The context menu of a text panel. "Copy" puts the panel's whole text, as
// it is shown, on the clipboard, so a table can go into a note or a mail
// without selecting thousands of lines first.
class QMenu;
class QPlainTextEdit;

// Gives the panel its menu; a right click pops it up.
void addCopyMenu(QPlainTextEdit* panel);
// The menu itself ("PanelMenu", with "PanelCopy", "PanelCopySelection" and
// "PanelSelectAll"), owned by the panel and gone once it closes.
QMenu* panelMenu(QPlainTextEdit* panel);
