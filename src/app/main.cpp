#include "CommandLine.h"
#include "DialogDiskChangeQuestion.h"
#include "DialogFileChooser.h"
#include "DialogMessageSink.h"
#include "GraphWarmUp.h"
#include "MainTIDLOX.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // While the window is made and a project chosen: the 3D view's first graph comes sooner.
    GraphWarmUp::start();
    DialogMessageSink dialogs;
    MessageSink::install(&dialogs);
    DialogFileChooser fileDialogs;
    FileChooser::install(&fileDialogs);
    DialogDiskChangeQuestion diskChanges;
    DiskChangeQuestion::install(&diskChanges);

    MainTIDLOX window(projectFileArgument(argc, argv));
    window.showMaximized();
    const int result = application.exec();
    DiskChangeQuestion::install(nullptr);
    FileChooser::install(nullptr);
    MessageSink::install(nullptr);
    return result;
}
