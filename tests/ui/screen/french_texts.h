#pragma once

#include <QString>
#include <filesystem>
#include <vector>

class QWidget;

// A text a window shows in French where the language has its own.
struct FrenchLeft {
    QString where;        // the control, and which of its texts
    QString text;         // the French shown
    QString translation;  // the language's own
};

// The texts a user reads in a window (its title, labels, buttons, group titles, tabs,
// menu entries, list and combo entries, tree nodes, the grids' titles and fixed cells)
// that are French texts of the tables which the language (1 English .. 4 Portuguese)
// translates otherwise. Controls in a hidden page or panel are not read, nor the
// texts the data file holds (its records' names stay as they were written).
std::vector<FrenchLeft> frenchTextsLeft(const QWidget& window, int language, const std::filesystem::path& dataFile);

// Whether a widget is shown within its window (not in a hidden page or panel).
bool shownIn(const QWidget* w, const QWidget* window);

// A failure of the running test for each of them.
void expectNoFrenchLeft(const QWidget& window, int language, const std::filesystem::path& dataFile);
