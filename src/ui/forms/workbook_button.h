#pragma once

class QPushButton;
class TForme00Frm;

// A "Vers tableur" button on the bottom panel of a grid window: its current grid,
// whole, to the desktop's spreadsheet program.
QPushButton* addSendToWorkbookButton(TForme00Frm& window);
