// libFuzzer target for the STL reader and the OBJ writer: any byte sequence
// must load without crashing, hanging or allocating beyond the file's size,
// and a usable model must give an OBJ with one "vn" and one "f" line per
// triangle, the same text as the three line writers give.

#include "FuzzSupport.h"
#include "Model.h"
#include "STLParser.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stl = FuzzSupport::workDir().filePath("input.stl");
    const QString obj = FuzzSupport::workDir().filePath("input.obj");
    FuzzSupport::writeFile(stl, data, size);

    const STLParser parser;
    const Model model = parser.loadSTL(FuzzSupport::workDir().path(), "input");
    if (!model.isInitialized())
        return 0;

    QFile::remove(obj);
    parser.createOBJ_fromSTL(model, obj);
    const QByteArray text = FuzzSupport::readFile(obj);
    if (text.count("\nvn ") != model.GetNTriangles() || text.count("\nf ") != model.GetNTriangles())
        FuzzSupport::fail("the OBJ has one vn and one f line per triangle");

    QStringList keys;
    const QString vertices = parser.writeVertexArray(model, keys);
    const QString expected = QStringLiteral("# Created using TIDlox\n\n# Vertex Array\n") + vertices
        + QStringLiteral("\n# Normal Array\n") + parser.writeNormalArray(model) + QStringLiteral("\n# Facets\n")
        + parser.writeFacets(model, keys) + QStringLiteral("\n\n# Thankyou for using TIDlox\n");
    if (QString::fromLatin1(text) != expected)
        FuzzSupport::fail("the OBJ file holds the text of the three line writers");
    return 0;
}
