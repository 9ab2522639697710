#include "ProgramStarter.h"

#include <QProcess>

#include <atomic>

namespace {

class DetachedStarter : public ProgramStarter
{
public:
    bool startDetached(const QString &program, const QStringList &arguments, const QString &folder) override
    {
        return startForReal(program, arguments, folder);
    }
};

std::atomic<ProgramStarter *> installedStarter{nullptr};

} // namespace

ProgramStarter &ProgramStarter::current()
{
    static DetachedStarter detached;
    ProgramStarter *installed = installedStarter.load();
    return installed ? *installed : detached;
}

void ProgramStarter::install(ProgramStarter *starter)
{
    installedStarter.store(starter);
}

bool ProgramStarter::startForReal(const QString &program, const QStringList &arguments, const QString &folder)
{
    return QProcess::startDetached(program, arguments, folder);
}
