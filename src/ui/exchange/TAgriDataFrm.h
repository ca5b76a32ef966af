#pragma once

#include <functional>
#include <string>

#include "exchange/batch_run_editor.h"
#include "exchange/change_file_window.h"
#include "shell/DashboardWindow.h"

class QComboBox;
struct CL_Agriculteur;

// The batch change window: a base data file's dictionary, a change file applied
// to it, the result written as a new data file that becomes the program's, then
// the first farm's results shown or printed as the change file asks. The run
// itself is the editor's; the window reads its controls and shows what came of it.
class TAgriDataFrm : public TChangeFileFrm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TAgriDataFrm(QWidget* parent = nullptr);

    QGroupBox *GBFicTarvel = nullptr, *GBFicResultat = nullptr, *GBLangue = nullptr;
    QLineEdit *EdFicTarvel = nullptr, *EdFicResultat = nullptr;
    QComboBox* CBLangue = nullptr;
    QPushButton* BtBnAide = nullptr;

    // ---- what the program gives the window (the wiring sets them)
    // Makes the whole program speak the language of a letter (F, E, S, N, P).
    std::function<void(char letter)> changeLanguage;
    // The result file became the program's data file: the main window says so.
    std::function<void()> dataFileReplaced;
    // Computes a farm of the program's data.
    std::function<void(CL_Agriculteur& farm)> calculate;
    // The results window on a computed farm; a statement printed for it (54, 121,
    // 52, 50, 51); its quantity statement printed (122).
    std::function<void(CL_Agriculteur& farm)> showResults;
    std::function<void(int statement, CL_Agriculteur& farm)> printStatement, printQuantities;

    void FormActivate();
    void EdFicTarvelClick();
    void EdFicCsvClick();
    void EdFicResultatClick();
    // The batch run.
    void BtBnOKClick();
    void BtBnPasOkClick() { close(); }
    void BtBnAideClick();
    // What the run's results line asks for the first farm.
    void Resultats(const tarvel::exchange::ResultsChoice& choice);
    // The change file applied to the data in memory ("Import Delta"): the
    // separators of that window, the program's language. Writes no file.
    bool ImportDelta(const std::string& changeFile, int csvChoice, int decimalChoice);

    // The controls into the editor's settings.
    void readControls();
    tarvel::ui::BatchRunEditor& editor() { return editor_; }

    void openFrom(const tarvel::ui::ManagerRequest& request) override;
    QWidget* window() override { return this; }

    static constexpr int kHelpContext = 114;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    tarvel::ui::BatchRunEditor editor_;
};
