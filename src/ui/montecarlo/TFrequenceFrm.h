#pragma once

#include <functional>

#include "forms/TForme00Frm.h"
#include "montecarlo/frequency_table_editor.h"

class QComboBox;
class QGroupBox;
class QProgressBar;
class QRadioButton;
struct CL_Agriculteur;

namespace tarvel::qt {
class ListBoxView;
}

// "Fréquences": the frequency tables of the outcome letters in a grid, beside the
// Monte Carlo panel (chosen elements, table names, number of draws, "Randomize",
// progress with its Cancel, the chains drawn and the occurrence grid). It lays out
// the widgets over the editor and forwards.
class TFrequenceFrm : public TForme00Frm, public tarvel::ui::FrequencyEditor {
    Q_OBJECT
public:
    explicit TFrequenceFrm(QWidget* parent = nullptr);
    ~TFrequenceFrm() override;

    QPushButton *BtBnOk = nullptr, *BtSup = nullptr, *BtBnVideTout = nullptr, *BtReportDroit = nullptr,
                *BtReportBas = nullptr, *BtRecopBas = nullptr, *BtBnDico = nullptr, *BtPoubNoire = nullptr,
                *BtPoubRouge = nullptr, *BtBnSimu = nullptr, *BtBnAnnuler = nullptr, *BtBnRevoir = nullptr,
                *BtBnDefSim = nullptr, *BtBnFermerBis = nullptr;
    tarvel::qt::ListBoxView *LBASimuView = nullptr, *LBNomFreqView = nullptr, *LstTirageView = nullptr;
    tarvel::qt::GridView* SGOccurenceView = nullptr;
    QComboBox* CBNbTir = nullptr;
    QGroupBox* RGBRandomize = nullptr;
    QRadioButton *RGBRandomizeO = nullptr, *RGBRandomizeN = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // The farm of the results window, asked at every activation.
    std::function<CL_Agriculteur*()> resultsFarm;
    // The dictionary opened in its mode for this window.
    std::function<void()> openDictionary;

    void FormActivate() override;
    // Closing by the frame asks, with changes, the question of every data window.
    // During a run it stops the run, and the window closes once the run has stopped.
    bool FormCloseQuery() override;
    void titleGrids() override { titleGrid(); }
    // Whether a run is under way (its Cancel shown).
    bool running() const { return running_; }

    // The run with its progress; the Cancel stops it after the current draw.
    void BtBnSimuClick();
    void BtBnAnnulerClick() { cancel_ = true; }
    // "Fermer": with changes, the tables checked and stored, then the window closes.
    // During a run it stops the run first, and stores and closes once it has stopped.
    void fermerClick();
    void BtBnRevoirClick();
    // The farm window lets its farm go: nothing runs until the results window shows one again.
    void letGoOfFarm();

protected:
    // While a run is under way, the user reaches this window only (its Cancel):
    // another window could change or delete the farm being computed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(void (tarvel::ui::FrequencyEditor::*handler)());
    void showProgress(int done, int total);

    enum class CloseAfterRun { None, Fermer, Frame };

    bool running_ = false;
    bool cancel_ = false;
    CloseAfterRun closeAfterRun_ = CloseAfterRun::None;
};
