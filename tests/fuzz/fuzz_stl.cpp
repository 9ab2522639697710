// libFuzzer target for the STL reader and the OBJ writer: any byte sequence
// must load without crashing, hanging or allocating beyond the file's size,
// and a usable model must give an OBJ with one "vn" and one "f" line per
// triangle. Built and run by run-stl-fuzz.sh.

#include "Model.h"
#include "STLParser.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return workDir().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stl = workDir().filePath("input.stl");
    const QString obj = workDir().filePath("input.obj");
    {
        QFile file(stl);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    const STLParser parser;
    const Model model = parser.loadSTL(workDir().path(), "input");
    if (!model.isInitialized())
        return 0;

    QFile::remove(obj);
    parser.createOBJ_fromSTL(model, obj);
    QFile file(obj);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray text = file.readAll();
    if (text.count("\nvn ") != model.GetNTriangles() || text.count("\nf ") != model.GetNTriangles())
        std::abort();
    return 0;
}
