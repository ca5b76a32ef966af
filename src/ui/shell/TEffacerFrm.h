#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "shell/purge_unused.h"
#include "shell/captioned_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The purge of unused data: the user ticks families of elements, and the
// elements of those families that nothing uses are removed from the data in
// memory. The check lists are plain Qt check lists.
class TEffacerFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TEffacerFrm(QWidget* parent = nullptr);
    ~TEffacerFrm() override;

    std::string L_NettoyerQ, L_NettoyerT;

    // On when the program starts: the first activation unticks everything.
    static bool firstActivation;

    QLabel* LabInd;
    QListWidget* ChLBUnite;
    QGroupBox* GBDefinition;
    QListWidget* ChLBDef;
    QPushButton *BtDefAucun, *BtDefTous;
    QGroupBox* GBProduction;
    QListWidget* ChLBAtelier;
    QPushButton *BtProAucun, *BtProTous;
    QGroupBox* GBAlea;
    QListWidget* ChLBAlea;
    QGroupBox* GBAgri;
    QCheckBox* ChBAgri;
    QGroupBox* GBEnsemble;
    QCheckBox* ChBEnsemble;
    QGroupBox* GBTypologie;
    QCheckBox *ChBClassif, *ChBTypoAgri;
    QListWidget* ChLBIndEtat;
    QPushButton *BtIndAucun, *BtIndTous;
    QPushButton* BtBnEffacer;
    QPushButton* BtBnFermer;
    QPushButton* Button1;

    void FormActivate();
    // Asks, then purges and closes; No leaves the window as it is.
    void BtBnOKClick();
    void BtBnFermerClick();
    // Removes the unused elements of the ticked families.
    void Nettoyer();
    void FormHelp();

    // The families ticked now.
    tarvel::shell::PurgeChoices choices() const;
    // The program's purge command; unset, the window purges nothing.
    std::function<tarvel::shell::PurgeResult(const tarvel::shell::PurgeChoices&)> purgeData;

    void TexteChaine(CL_Trad& trad) override;

    static constexpr int kHelpContext = 210;

signals:
    // The data were purged: windows holding farms, sets or classification choices refresh.
    void dataPurged(const tarvel::shell::PurgeResult& result);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};
