// Opening a project. Until projects can be opened, the window says so and
// stays on its start page.
#include "MainTIDLOX.h"

#include "SharedConstants.h"

bool MainTIDLOX::loadProject(const QString &fileProject, const QString &startFolder)
{
    Q_UNUSED(startFolder)
    QString text = QStringLiteral("Opening a project is not available in this version yet.");
    if (!fileProject.isEmpty())
        text += Separator.newLine + fileProject;
    support.msgError(text);
    return true;
}
