#pragma once

#include <functional>
#include <string>

#include "dict/item_editor.h"
#include "forms/TForme00Frm.h"
#include "shell/window_link.h"

class QLabel;
class TLBSysUnitFrm;
class TLBTvaFrm;
struct CL_Categorie;
struct CL_Item;
struct CL_SystemeUnite;
struct CL_Tva;

// The window of the item grids: lays out the buttons and the category label
// over the item editor, opens the unit and VAT pickers and forwards. The editor
// is a virtual base, so that a window over an editor of its own kind of record
// (the animal kinds) is still an item window.
class TDefItemFrm : public TForme00Frm, public virtual tarvel::ui::ItemEditor {
    Q_OBJECT
public:
    explicit TDefItemFrm(QWidget* parent = nullptr);
    TDefItemFrm(tarvel::ui::EditorServices services, QWidget* parent);

    QPushButton* BtSup = nullptr;
    QPushButton* BtRepBas = nullptr;
    QPushButton* BtRecopBas = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNote = nullptr;
    QPushButton* BtBnUnite = nullptr;
    QPushButton* BtBnTva = nullptr;
    QPushButton* BtBnAide = nullptr;
    QLabel* LabCatVar = nullptr;

    // Opens the grid on a category of a kind (see ItemEditor::openOn) and shows it.
    void openCategory(CL_Categorie* cat, const tarvel::dict::ItemKind& kind, const QString& caption);

    void FormActivate() override { ItemEditor::FormActivate(); }

    virtual void BtRepBasClick() {}
    virtual void BtRecopBasClick() {}

    // The notes editor opened on the grid's category with the grid's tag; the
    // button is enabled once it is given.
    void setNotesOpener(std::function<void(CL_Categorie&, const std::string& tag)> open);
    // The tag the notes editor knows the grid by ("DefZone" for DefZoneFrm).
    std::string notesTag() const;

    // The unit-system and VAT pickers of the grid.
    tarvel::ui::WindowLink<TLBSysUnitFrm> unitPicker;
    tarvel::ui::WindowLink<TLBTvaFrm> vatPicker;

protected:
    // The category's name shown, and the columns of the grid.
    void openLayout(const tarvel::ui::ItemGridLayout& layout);
    // The unit and VAT pickers go when the grid stores or closes.
    void closeFloatingLists() override;
    std::string gridName() const override;
    std::string gridTitle() const override;
    static std::vector<std::string> columnTitles(const char* section, const char* frenchUtf8);

private:
    std::function<void(CL_Categorie&, const std::string&)> openNotes_;
};

// Classification values: a name per row.
class TDefZoneFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefZoneFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void titleGrids() override;
};

// Items with a name and a VAT rate (structure charges, miscellaneous and family
// items, externalities opened by nature code).
class TDefChStructFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefChStructFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void titleGrids() override;
    void BtRepBasClick() override;
};

// Items with a name and a unit system: variables and externalities.
class TDefVariableFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefVariableFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void titleGrids() override;
    void BtRepBasClick() override;
    void BtRecopBasClick() override { BtRepBasClick(); }
};

// Products and operational charges: name, unit system, price and VAT rate.
class TDefProduitFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefProduitFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void titleGrids() override;
    void BtRepBasClick() override;
    void BtRecopBasClick() override;
};
