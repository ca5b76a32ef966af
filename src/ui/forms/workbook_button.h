#pragma once

#include <functional>

class QMenu;
class QPushButton;
class QWidget;
class TForme00Frm;

// A "Vers tableur" button on the bottom panel of a grid window: its current grid,
// whole, to the desktop's spreadsheet program.
QPushButton* addSendToWorkbookButton(TForme00Frm& window);

// The workbook commands of a grid window in a menu: "Vers tableur" (action
// BtBnVersExcel) sends its current grid whole; "Du tableur" (action BtBnDExcel),
// there when readBack is set, reads it back, marks the grid changed, shows
// "Modifié !" and then runs readBack. The menu is untitled.
QMenu* workbookMenu(TForme00Frm& window, QWidget* parent, std::function<void()> readBack);
// The same menu held by one small button (BtBnClasseur) placed after the bottom
// panel's spreadsheet button: the two commands cost the width of one button.
QPushButton* addWorkbookMenuButton(TForme00Frm& window, std::function<void()> readBack);
