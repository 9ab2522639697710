// libFuzzer target for an OBJ twin's way to the 3D view: any file where a
// surface's twin stands, recorded as this program's or not. It is drawn only
// when its record and its first line say it is ours, and whatever the copy
// for the graph holds keeps every promise the graph's OBJ loader relies on
// (ObjLoaderRules): a broken one crashed the window. A twin refused leaves
// no copy and says why.

#include "CentredObj.h"
#include "FuzzSupport.h"
#include "ObjLoaderRules.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte says whether the twin is recorded; the rest is the twin.
    const bool recorded = size > 0 && (data[0] & 1) != 0;
    const QByteArray twin = size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1, int(size - 1)) : QByteArray();
    const QString folder = FuzzSupport::workDir().filePath("project/constant/triSurface");
    const QString path = QDir(folder).filePath("reef.obj");
    const QString copy = FuzzSupport::workDir().filePath("copy.obj");
    QFile::remove(QDir(folder).filePath(SurfaceFiles::RecordName));
    QFile::remove(copy);
    FuzzSupport::writeFile(path, reinterpret_cast<const uint8_t *>(twin.constData()), size_t(twin.size()));
    if (recorded && !SurfaceFiles::recordCopy(folder, "reef.obj"))
        FuzzSupport::fail("a twin written here can be recorded");

    const bool own = SurfaceTwin::isOwn(path);
    if (own != (recorded && twin.startsWith("# Created using TIDlox\n")))
        FuzzSupport::fail("a twin is ours when recorded and begun as ours, never else");

    CentredObj::Bounds bounds;
    QString why;
    const bool written = CentredObj::write(path, copy, bounds, &why);
    if (!written) {
        if (why.isEmpty() || QFileInfo::exists(copy))
            FuzzSupport::fail("a twin refused says why and leaves no copy");
        return 0;
    }
    const QByteArray drawn = FuzzSupport::readFile(copy);
    const QString broken = ObjLoaderRules::broken(drawn);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(broken));
        FuzzSupport::fail("the copy keeps every promise of the graph's OBJ loader");
    }
    if (drawn.count("\nv ") + (drawn.startsWith("v ") ? 1 : 0) == 0)
        FuzzSupport::fail("a copy holds a vertex");
    return 0;
}
