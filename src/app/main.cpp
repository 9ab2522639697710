#include "CommandLine.h"
#include "DialogMessageSink.h"
#include "MainTIDLOX.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    DialogMessageSink dialogs;
    MessageSink::install(&dialogs);

    MainTIDLOX window(projectFileArgument(argc, argv));
    window.showMaximized();
    const int result = application.exec();
    MessageSink::install(nullptr);
    return result;
}
