#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dict/category_manager_editor.h"
#include "dict/item_kinds.h"
#include "forms/TListManagerFrm.h"
#include "shell/DashboardWindow.h"
#include "shell/window_link.h"

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class TDefItemFrm;
struct CL_Categorie;

// The categories of one kind of item in a list, with the commands on a
// category as a whole: create, rename, copy with its items, delete, order;
// a click opens the item grid of the kind on the category. The list and its
// moves are the window's; the category editor makes every change of the data.
class TGereCatItemFrm : public TListManagerFrm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::CategoryManagerEditor editor_;

public:
    explicit TGereCatItemFrm(QWidget* parent = nullptr);
    TGereCatItemFrm(tarvel::ui::EditorServices services, QWidget* parent);

    tarvel::ui::CategoryManagerEditor& editor() { return editor_; }

    QListWidget* LB = nullptr;
    QPushButton* BtBnAide = nullptr;
    QGroupBox* GBCategorie = nullptr;
    QPushButton* BtBnImp = nullptr;
    QPushButton* BtBnCreer = nullptr;
    QPushButton* BtSupprimer = nullptr;
    QPushButton* BtBnCopier = nullptr;
    QPushButton* BtModifier = nullptr;
    QPushButton* BtClAlpha = nullptr;
    QPushButton* BtBnFermClasst = nullptr;

    int Nature = 0;
    CL_Categorie* Categorie() const { return editor_.Categorie(); }
    int IndexLB = 0;
    bool OrdreModifie = false;
    int Initialise = 0;
    // The vectors of the nature (the current category and item vectors).
    tarvel::dict::ItemKind& Kind;

    virtual void Personnaliser();
    virtual bool CreerCategorie();
    virtual bool StockerCategorie(const std::string& name, int mode);
    virtual void OrdreDepuisLB();
    // The grid the list opens on a category; none in the base.
    tarvel::ui::WindowLink<TDefItemFrm> itemGrid;
    TDefItemFrm* grille() const { return itemGrid.get(); }

    void FormActivate() override;
    bool FormCloseQuery() override;
    virtual void LBClick();
    void BtBnCreerClick();
    void BtModifierNomClick();
    virtual void BtBnCopierClick();
    virtual void BtSupprimerClick();
    void BtClasserClick();
    void BtClHautClick() override;
    void BtClBasClick() override;
    void BtClAlphaClick();
    void BtBnFermClasstClick();
    // "Imprimer": the categories with their items in the print preview.
    void BtBnImpClick();

    // Selects a list entry as a click of the user does.
    void click(int entry);

    // The order the list shows goes into the data when the window closes; the
    // categories made, renamed or copied are in the data at once, and in the file
    // when it is next written.
    bool hasUnsavedChanges() const override { return OrdreModifie; }
    bool hasUnwrittenChanges() const override;

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    // A message text of section "GereCatItemFrm" (its key until the tables are read).
    static std::string text(const char* key);

protected:
    void fillList(int selection);
    // Fills the list again; the calendar manager lists calendars.
    virtual void refillList(int selection) { fillList(selection); }
    // Records of the list went elsewhere: the list filled again, the entry the user was on
    // kept by the identity of its record (or "[...]"), none once its record went.
    void refillKeepingCurrent();
    // The role of an entry's record identity, beside its address.
    static constexpr int kRecordIdRole = Qt::UserRole + 1;
    // The element of the entry clicked, the creation entry making one first; null when none.
    void* clickedElement();
    // The elements the list's entries stand for, in the list's order.
    std::vector<void*> listedElements() const;
    // After a removal: the file written, the list filled again, no change shown.
    void afterRemoval();
    // "Modifié !" for a change made in the data, owed to the file until it is next written.
    void showDataChanged();
    // The close question while changes are shown; Yes stores them. Always lets the window close.
    bool askBeforeClosing();
    // The caption of the delete question and of the close question.
    virtual std::string deletionLegend() const { return text("L_Sup"); }
    // Takes the chosen category out of `categories` once the user agreed: the
    // grid showing it hides, the file is written and the list filled again.
    void removeChosenCategory(CL_Vecteur<CL_Categorie>& categories);

private:
    // Moves the entry the ordering acts on to `to` (nothing when negative).
    void moveEntryTo(int to);
    // The data file's syncs when the data last changed here; none yet.
    std::optional<unsigned long> changedAtSyncs_;
};

// Products (nature 0) and operational charges (1).
class TGereCatProduitFrm : public TGereCatItemFrm {
    Q_OBJECT
public:
    explicit TGereCatProduitFrm(QWidget* parent = nullptr);
};

// Structure charges (9), miscellaneous receipts (5) and expenses (6), family
// receipts (10) and expenses (11), externalities by nature code (3, 4).
class TGereCatChStructFrm : public TGereCatItemFrm {
    Q_OBJECT
public:
    explicit TGereCatChStructFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
};

// Externalities (3) and variables (119).
class TGereCatVariableFrm : public TGereCatItemFrm {
    Q_OBJECT
public:
    explicit TGereCatVariableFrm(QWidget* parent = nullptr);
};

// The classification kinds (8), whose items are the classes.
class TGereCatZoneFrm : public TGereCatItemFrm {
    Q_OBJECT
public:
    explicit TGereCatZoneFrm(QWidget* parent = nullptr);
    void LBClick() override;

protected:
    std::string deletionLegend() const override;
};

// The herd categories (45), whose items are the animal kinds.
class TGereCatBestiauxFrm : public TGereCatItemFrm {
    Q_OBJECT
public:
    explicit TGereCatBestiauxFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
};
