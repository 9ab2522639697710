// Build tool: draws the PNG pictures of the resource collection.
//   tidlox_resourcegen <collection.qrc> <output folder>

#include "ResourceGenerator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: tidlox_resourcegen <collection.qrc> <output folder>\n";
        return 2;
    }
    const QString error = ResourceGenerator::generate(args.at(1), args.at(2));
    if (!error.isEmpty()) {
        err << "tidlox_resourcegen: " << error << '\n';
        return 1;
    }
    return 0;
}
