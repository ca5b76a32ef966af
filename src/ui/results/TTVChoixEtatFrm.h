#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/TTVChoixFrm.h"
#include "forms/editor_services.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "shell/help_book.h"

struct CL_Agriculteur;
struct CL_EtatSortie;

// "Les Etats": the output-state categories and their states; a double click on a
// state prints it for the farm of the results, or writes it to the spreadsheet when
// that is the device chosen there.
class TTVChoixEtatFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixEtatFrm(QWidget* parent = nullptr);
    ~TTVChoixEtatFrm() override;

    static constexpr int kHelpContext = tarvel::shell::kPrintedResultsHelpContext;

    // The farm printed (null once it went: the data replaced, the farm removed), its
    // printed name and the decimals of the results.
    void setFarm(CL_Agriculteur& farm);
    CL_Agriculteur* farm() const;
    std::string farmName;
    int decimals = 0;

    // What the results window and the printouts lend the picker; each may stay empty.
    std::function<bool()> toSpreadsheet;        // the results' device is the spreadsheet
    std::function<void(CL_EtatSortie&, CL_Agriculteur&)> printState;
    std::function<void(CL_EtatSortie&, CL_Agriculteur&)> writeState;

    // Shows the states of the data set again.
    void fill();
    void TVDblClick() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // "Les Etats", in the language in use.
    void showTitle();
    // The state of the node selected, found again; null for none or one gone.
    CL_EtatSortie* selectedState() const;

    // What moved: the states of the tree are shown again, the one selected kept; the
    // data replaced, the farm goes with them and nothing stays selected.
    void followData(const tarvel::model::DataMoved& moved);
    tarvel::model::DataFollower follower_{tarvel::ui::programEditorServices().data, "output state picker",
                                          [this](const tarvel::model::DataMoved& moved) { followData(moved); }};

    tarvel::model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    // The state of each node of the tree, in order (none for a category or "[...]").
    std::vector<tarvel::model::HeldRecord<CL_EtatSortie>>& states_ = follower_.records<CL_EtatSortie>();
};
