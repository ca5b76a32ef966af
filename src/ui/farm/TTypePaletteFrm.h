#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "farm/type_palette_editor.h"
#include "shell/captioned_window.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

// A floating palette of type letters for the rows of a financial section of
// the farm grid: radio groups whose choices it keeps from row to row, and OK,
// which writes their letters into the current row of the data-entry grid.
class TTypePaletteFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    QPushButton* BtBnOk = nullptr;
    // "E/P": the owner group of the loans and placements; none for the fixed assets.
    QGroupBox* RGEP = nullptr;

    tarvel::ui::TypePaletteEditor& editor() { return editor_; }
    // The data-entry window the palette stands beside; none yet: it stays where it is.
    std::function<QWidget*()> entryWindow;

    void BtBnOkClick();
    // Keeps the palette beside its data-entry window.
    void FormActivate();
    // Shown (and placed) beside the data-entry window, on the current row's letters.
    void showBeside();
    // The choices show the letters of the grid's current row.
    void followRow();

protected:
    TTypePaletteFrm(tarvel::ui::TypePalette kind, const char* name, const char* captionTable, const QString& title,
                    QWidget* parent);
    // A radio group named `name`, its items `name`0, `name`1...; a letter group
    // (index in the editor's groups) follows its choice, -1: the caller connects it.
    QGroupBox* addGroup(const char* name, const QString& title, std::initializer_list<const char*> items,
                        int letterGroup);
    QRadioButton* item(QGroupBox* group, int index) const;
    // "E/P" (RGEP): the owner, enterprise or private.
    void addOwnerGroup(int letterGroup);

private:
    tarvel::ui::TypePaletteEditor editor_;
    QWidget* groupsPanel_ = nullptr;
    std::vector<QButtonGroup*> letterButtons_;  // by the editor's group index
};

// Long-term loans: repayment and frequency into column 8, the owner into column 11.
class TTypeEmpLTFrm : public TTypePaletteFrm {
    Q_OBJECT
public:
    explicit TTypeEmpLTFrm(QWidget* parent = nullptr);
    QGroupBox* RGTypeRemb = nullptr;
    QGroupBox* RGFrequence = nullptr;
};

// Short-term loans: the interest into column 5, the owner into column 8.
class TTypeEmpCTFrm : public TTypePaletteFrm {
    Q_OBJECT
public:
    explicit TTypeEmpCTFrm(QWidget* parent = nullptr);
    QGroupBox* RGInteret = nullptr;
};

// Placements: the interest into column 5, the owner into column 8.
class TTypePlactFrm : public TTypePaletteFrm {
    Q_OBJECT
public:
    explicit TTypePlactFrm(QWidget* parent = nullptr);
    QGroupBox* RGInteret = nullptr;
};

// Fixed assets: the depreciation into column 5; "Afficher" tells "Voir" to show
// the current asset or all of them.
class TTypeAmorFrm : public TTypePaletteFrm {
    Q_OBJECT
public:
    explicit TTypeAmorFrm(QWidget* parent = nullptr);
    QGroupBox* RGAmor = nullptr;
    QGroupBox* RgAffMatAmor = nullptr;
};
