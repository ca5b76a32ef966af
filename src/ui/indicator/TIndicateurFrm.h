#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/captioned_window.h"
#include "dico/dictionary_pick_editor.h"
#include "indicator/indicator_editor.h"
#include "shell/window_link.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTextEdit;
class TForme01Frm;
class TResGraphFrm;
class TTVDicoFrm;
class TLBChoixMCFrm;

// The editor of one indicator's formula: typed, compiled, tried on the current
// farm as a table ("Résultat") or a curve ("Courbe"), printed. The indicator
// manager opens it; the Qt-free IndicatorEditor does the work.
class TIndicateurFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TIndicateurFrm(QWidget* parent = nullptr);
    ~TIndicateurFrm() override;

    QTextEdit* Edit = nullptr;
    QLabel *LabIndicateur = nullptr, *LabelModifie = nullptr, *LabSupprimable = nullptr;
    QPushButton *BitBtn1 = nullptr, *BtBnMotCle = nullptr, *BtBnAide = nullptr;
    QGroupBox* RGModifiable = nullptr;
    QRadioButton *RGModifiableNon = nullptr, *RGModifiableOui = nullptr;
    QPushButton *BtBnStocker = nullptr, *BtBnVideTout = nullptr, *BtBnImp = nullptr, *BtBnNotes = nullptr,
                *BtBnResultat = nullptr, *BtBnCourbe = nullptr;

    // The windows it hands its results to and the pickers that write into its text.
    tarvel::ui::WindowLink<TForme01Frm> outputTable;
    tarvel::ui::WindowLink<TResGraphFrm> chart;
    tarvel::ui::WindowLink<TTVDicoFrm> dictionary;
    tarvel::ui::WindowLink<TLBChoixMCFrm> keywords;
    // Hooks filled by later windows; their buttons stay disabled while empty.
    std::function<void()> closeErrorLog;
    std::function<void(const std::string& farm, const std::string& title, const std::vector<std::string>& lines)>
        printMemo;
    std::function<void(CL_Indicateur*)> editNotes;
    // Keeps a picker it shows beside it and the manager that opened it.
    std::function<void(QWidget& picker)> keepPickerBeside;

    tarvel::ui::IndicatorEditor& editor() { return editor_; }
    // What the dictionary's picks write into: the window's text, while it is writable.
    tarvel::ui::FormulaText formulaText;
    bool writable() const;

    // ----- opened by the manager
    void ouvrir(CL_Indicateur* indicator, const std::string& caption);
    void openNew(std::unique_ptr<CL_Indicateur> indicator, const std::string& caption, bool writable);
    void Modifiable(bool writable);
    // Closes the window when it is shown; false while it stays open (its change kept there).
    bool Fermer();
    // Enables the hook buttons that have a hook now.
    void refreshHooks();

    // ----- event handlers
    void BtBnResultatClick();
    void BtBnCourbeClick();
    void BtBnImpClick();
    void BtBnNotesClick();
    void BtBnDicoClick();
    void BtBnMotCleClick();
    void RGModifiableClick();
    void BtBnVideToutClick();
    void BtBnStockerClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showDisplay();
    void textEdited();
    void showWindow(const std::string& caption);

    tarvel::ui::IndicatorEditor editor_;
    bool showing_ = false;  // the edit is being filled from the editor
};
