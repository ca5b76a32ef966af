#pragma once

#include <QDialog>
#include <string>

#include "common/translation_participants.h"

class QLabel;

// The about box: the program's name, version and build.
class TAProposFrm : public QDialog, public tarvel::shell::TranslationParticipant {
    Q_OBJECT
public:
    explicit TAProposFrm(QWidget* parent = nullptr);
    ~TAProposFrm() override;

    std::string LC_APropos;

    QLabel* LabNom1;
    QLabel* LabVersion;
    QLabel* Image;
    QLabel* LabComp;
    QLabel* LabDate;

    // Shown modally, without blocking the caller.
    void showModal();

    void TexteCaption(CL_Trad& trad) override;
};

// The program's version, as the about box shows it.
inline constexpr const char* kTarvelVersion = "1.0";
