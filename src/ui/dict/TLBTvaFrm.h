#pragma once

#include <QWidget>
#include <string>

#include "qt/control_captions.h"
#include "common/translation_participants.h"
#include "shell/window_link.h"

class QListWidget;
class TDefBestiauxFrm;
class TDefChStructFrm;
class TDefProduitFrm;

// The floating list of VAT rates: a double click hands the chosen rate to the
// grid named in VientDe; the last entry "[...]" opens the VAT rates.
class TLBTvaFrm : public QWidget, public tarvel::shell::TranslationParticipant {
    Q_OBJECT
public:
    explicit TLBTvaFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    std::string VientDe;
    // The grids that VientDe names.
    tarvel::ui::WindowLink<TDefProduitFrm> productGrid;
    tarvel::ui::WindowLink<TDefChStructFrm> structureGrid;
    tarvel::ui::WindowLink<TDefBestiauxFrm> herdGrid;

    void FormActivate();
    void ouvrirPour(const std::string& caller);
    void LBDblClick(int entry);

    void TexteCaption(CL_Trad& trad) override { captions_.load(trad); }
    void IniCaption() override { captions_.apply(*this); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    tarvel::qt::ControlCaptions captions_{"LBTva"};
};
