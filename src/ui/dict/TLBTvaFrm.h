#pragma once

#include <QWidget>
#include <string>

#include "qt/control_captions.h"
#include "common/translation_participants.h"

class QListWidget;

// The floating list of VAT rates: a double click hands the chosen rate to the
// grid named in VientDe; the last entry "[...]" opens the VAT rates.
class TLBTvaFrm : public QWidget, public tarvel::shell::TranslationParticipant {
    Q_OBJECT
public:
    explicit TLBTvaFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    std::string VientDe;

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

extern TLBTvaFrm* LBTvaFrm;
