#pragma once

#include <QDialog>
#include <string>

#include "shell/captioned_window.h"

class QLabel;

// The about box: the program's name, its version and the day it was built, in the
// language of the tables.
class TAProposFrm : public QDialog, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TAProposFrm(QWidget* parent = nullptr);
    ~TAProposFrm() override;

    void IniCaption() override;

    QLabel* LabNom1;
    QLabel* LabVersion;
    QLabel* Image;
    QLabel* LabComp;
    QLabel* LabDate;

    // Shown modally, without blocking the caller.
    void showModal();

private:
    void showVersionAndDay();
};

// The program's version, as the about box shows it.
inline constexpr const char* kTarvelVersion = "1.0";
