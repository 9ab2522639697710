#include "FileChooser.h"

#include <QDir>
#include <QtGlobal>

namespace {

// Used while nothing is installed: no dialog can be shown, so the request is
// logged and answered as the user's cancel, which every caller handles.
class RefusingFileChooser : public FileChooser
{
public:
    QString existingFile(const QString &caption, const QString &folder, const QString &filter) override
    {
        qWarning("%s: no file chooser is installed; request for a file in \"%s\" (%s) refused",
                 qUtf8Printable(caption), qUtf8Printable(folder), qUtf8Printable(filter));
        return QString();
    }

    QString existingFolder(const QString &caption, const QString &folder) override
    {
        qWarning("%s: no file chooser is installed; request for a folder in \"%s\" refused",
                 qUtf8Printable(caption), qUtf8Printable(folder));
        return QString();
    }
};

FileChooser *installedChooser = nullptr;

} // namespace

QString FileChooser::homeFolder()
{
    return QDir::homePath();
}

FileChooser &FileChooser::current()
{
    static RefusingFileChooser refusing;
    return installedChooser ? *installedChooser : refusing;
}

void FileChooser::install(FileChooser *chooser)
{
    installedChooser = chooser;
}
