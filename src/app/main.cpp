#include "shell/TMainForm.h"
#include "shell/TarvelApplication.h"

int main(int argc, char** argv) {
    TarvelApplication app(argc, argv);
    MainForm = new TMainForm;
    MainForm->show();
    int status = app.exec();
    delete MainForm;
    MainForm = nullptr;
    return status;
}
