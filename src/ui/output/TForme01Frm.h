#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/TForme00Frm.h"
#include "output/output_table.h"

class QGroupBox;
class QRadioButton;

// The one read-only table into which many windows pour tables of numbers. A
// caller sets Origine, shows the window, calls a set-up, then the row writers;
// the table itself is the core's OutputTable, which this window shows.
class TForme01Frm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TForme01Frm(QWidget* parent = nullptr);

    // Controls
    QGroupBox* RGPrecision = nullptr;
    QRadioButton* RGPrecision0 = nullptr;
    QRadioButton* RGPrecision2 = nullptr;
    QPushButton* BtBnMoin12 = nullptr;
    QPushButton* BtBnPlus12 = nullptr;

    int NbDecimales = 0;
    std::string Origine;         // "Graph", "indicateur", "TresoGraph"
    std::string TypeEcheancier;  // "lt", "ct", "plact", "sub", "immo"

    // Labour-needs labels (section "TForme01Frm").
    std::string L_BesTrav, L_DispoT, L_TravNec, L_TravDispo, L_HDispo, L_HManq, L_HExces;

    // What the precision switch and the year buttons run; an empty hook does nothing
    // (the indicator window and the treasury chart install theirs).
    std::function<void()> redoIndicator;
    std::function<void()> redoChartTable;  // the chart window writes its table again
    std::function<void()> AnneePrecedente, AnneeSuivante;

    // A table of a window other than the chart and the indicators: no origin to
    // redo it from, the window shown and activated, ready for a set-up.
    void startTable();
    // Set-ups
    void IniSortie(const std::string& title, int nbCols, int nbRows, int firstYear);
    void IniMois(const std::string& title, int mode, int nbRows, int year, int month);
    void IniEcheancier(const std::string& kind, const std::string& title);
    void showSchedule(const tarvel::farm::ScheduleTable& table);
    // A table built whole by its window (the treasury chart's months), shown as it stands.
    void showTable(const tarvel::output::OutputTable& table);
    // Filled at once; the row labels of the summary are the window's labour-needs texts.
    void IniBesoinsTravail(tarvel::output::LabourNeeds needs);
    void AfficheImmos(CL_Agriculteur& farm, int mode);

    // Row writers
    void EcritTitre(const std::string& label);
    void EcritLigne(const std::string& label, const std::vector<float>& values);
    void EcritLigneCol2(const std::string& label, const std::vector<float>& values);
    void EcritValeurs(const std::vector<float>& values);
    void EcritLigneEntiers(const std::string& label, const std::vector<int>& values);
    void EcritLigneMois(const std::string& label, const std::vector<float>& values, int start);
    void EcritLigneMois2Textes(const std::string& label, const std::string& second,
                               const std::vector<float>& values, int start);

    // Event handlers
    void RGPrecisionClick();
    void BtBnMoin12Click();
    void BtBnPlus12Click();
    bool FormCloseQuery() override;

    // Template steps
    void DefinirLesGrilles() override;
    void Personnaliser() override;
    // The set-ups fill the table: nothing to lay out or load at an activation.
    void IniGrille(tarvel::platform::GridModel&) override {}
    void VersGrille(tarvel::platform::GridModel&) override {}

    void TexteChaine(CL_Trad& trad) override;

    const tarvel::output::OutputTable& table() const { return table_; }

private:
    // Size, caption and visibility from the table; the rows below the headings come
    // from the grid (a set-up does not empty them) or, when filled at once, from the table.
    void afterSetUp(bool keepGridRows = true);
    void showRow(int row);  // copies one row of the table into the grid
    tarvel::output::OutputTable table_;
    // The schedule shown, written again when the precision changes; none for other tables.
    std::optional<tarvel::farm::ScheduleTable> schedule_;
};
