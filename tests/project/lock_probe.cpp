// Claims the project folder given as its argument the way a window does and
// prints the outcome and what was found or why: tst_ProjectLock runs it as
// another user than the project's owner.

#include "ProjectLock.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    ProjectLock lock(QString::fromLocal8Bit(argv[1]));
    const ProjectLock::Claim claim = lock.claim();
    QTextStream out(stdout);
    switch (claim) {
    case ProjectLock::Claim::Taken: out << "Taken\n"; break;
    case ProjectLock::Claim::HeldElsewhere: out << "HeldElsewhere\n" << lock.holder() << '\n'; break;
    case ProjectLock::Claim::Doubtful: out << "Doubtful\n" << lock.found() << '\n'; break;
    case ProjectLock::Claim::Unavailable: out << "Unavailable\n" << lock.reason() << '\n'; break;
    case ProjectLock::Claim::NotWritable: out << "NotWritable\n" << lock.reason() << '\n'; break;
    }
    return 0;
}
