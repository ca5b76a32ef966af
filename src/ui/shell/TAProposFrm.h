#pragma once

#include <QDialog>
#include <string>

#include "shell/captioned_window.h"

class QLabel;

// The about box: the program's name, version and build.
class TAProposFrm : public QDialog, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TAProposFrm(QWidget* parent = nullptr);
    ~TAProposFrm() override;

    QLabel* LabNom1;
    QLabel* LabVersion;
    QLabel* Image;
    QLabel* LabComp;
    QLabel* LabDate;

    // Shown modally, without blocking the caller.
    void showModal();
};

// The program's version, as the about box shows it.
inline constexpr const char* kTarvelVersion = "1.0";
