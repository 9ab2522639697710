// Loads a mesh boundary file of N patches and a p_rgh field file of the same
// N patches (what snappyHexMesh leaves behind), at N = 1000 and N = 3000.
// Both walk one block per patch, so the boundary file should take a time
// comparable to the field file, and three times the patches about three
// times the time (nine would mean the walk is quadratic).

#include "BenchSupport.h"
#include "FileBoundary.h"
#include "FileP_rgh.h"
#include "MachineLoad.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shared FoamFile header; %1 is the class, %2 the location and %3 the object, so both generated
// files carry the same header.
const QString Header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       %1;\n    location    \"%2\";\n    object      %3;\n}\n"
                                      "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\n");

// Builds the boundary list: the patch count, then one wall block per patch. nFaces cycles through
// 10 to 16 by p % 7, and startFace steps by 10 from 1000. For example, p = 8 gives wall8 with
// nFaces 11 and startFace 1080.
QString boundaryText(int patches)
{
    QString text = Header.arg(QStringLiteral("polyBoundaryMesh"), QStringLiteral("constant/polyMesh"),
                              QStringLiteral("boundary"));
    text += QString::number(patches) + QStringLiteral("\n(\n");
    for (int p = 0; p < patches; ++p)
        text += QStringLiteral("    wall%1\n    {\n        type            wall;\n        inGroups        1(wall);\n"
                               "        nFaces          %2;\n        startFace       %3;\n    }\n")
                    .arg(p)
                    .arg(10 + p % 7)
                    .arg(1000 + 10 * p);
    return text + QStringLiteral(")\n\n// ************************************************************************* //\n");
}

// Patch names wall0 to wallN-1 match boundaryText's, so each field block pairs with one boundary
// patch of the same folder.
QString fieldText(int patches)
{
    QString text = Header.arg(QStringLiteral("volScalarField"), QStringLiteral("0"), QStringLiteral("p_rgh"));
    text += QStringLiteral("dimensions      [1 -1 -2 0 0 0 0];\n\ninternalField   uniform 0;\n\nboundaryField\n{\n");
    for (int p = 0; p < patches; ++p)
        text += QStringLiteral("    wall%1\n    {\n        type            fixedFluxPressure;\n"
                               "        value           uniform 0;\n    }\n")
                    .arg(p);
    return text + QStringLiteral("}\n\n// ************************************************************************* //\n");
}

// True when the file opened and the write reported no error.
bool write(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Median of a few loads, in milliseconds.
template <typename CaseFile>
double loadMs(const QString &folder)
{
    QVector<qint64> times;
    // Each run builds a fresh CaseFile outside the timed lambda, so only load() is timed. A
    // nonzero load result is printed but its time is still counted.
    for (int run = 0; run < 5; ++run) {
        CaseFile file(folder);
        times.append(BenchSupport::timed([&] {
            if (file.load() != 0)
                std::fprintf(stderr, "load failed in %s\n", qPrintable(folder));
        }));
    }
    // The median of five is in nanoseconds, so dividing by 1e6 gives milliseconds.
    return double(BenchSupport::median(times)) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the field file's editors are widgets
#ifndef NDEBUG
    std::printf("note: built without NDEBUG; configure with -DCMAKE_BUILD_TYPE=Release for real numbers\n");
#endif

    const BenchSupport::MachineLoad load;
    QTemporaryDir dir;
    // Index 0 holds the figures for 1000 patches and index 1 those for 3000, following sizes.
    double boundaryMs[2] = {};
    double fieldMs[2] = {};
    const int sizes[2] = {1000, 3000};
    for (int s = 0; s < 2; ++s) {
        // Each size gets its own folder named by its patch count, holding
        // constant/polyMesh/boundary and 0.orig/p_rgh. Both loaders are given the same folder.
        const QString folder = dir.filePath(QString::number(sizes[s]));
        if (!QDir().mkpath(folder + "/constant/polyMesh") || !QDir().mkpath(folder + "/0.orig")
            || !write(folder + "/constant/polyMesh/boundary", boundaryText(sizes[s]))
            || !write(folder + "/0.orig/p_rgh", fieldText(sizes[s]))) {
            std::fprintf(stderr, "cannot write the test files\n");
            return 1;
        }
        boundaryMs[s] = loadMs<FileBoundary>(folder);
        fieldMs[s] = loadMs<FileP_rgh>(folder);
    }

    std::printf("boundary and field file loads, median of 5\n\n");
    std::printf("  patches         boundary      p_rgh   boundary / p_rgh\n");
    for (int s = 0; s < 2; ++s)
        std::printf("  %7d   %10.2f ms %7.2f ms   %8.2f\n", sizes[s], boundaryMs[s], fieldMs[s],
                    boundaryMs[s] / fieldMs[s]);
    // Compares 3000 with 1000 patches for each file. A walk that is linear in the patches gives
    // about 3 and a quadratic one about 9.
    std::printf("\n  3000 / 1000 patches: boundary %.2f, p_rgh %.2f (linear about 3, quadratic about 9)\n",
                boundaryMs[1] / boundaryMs[0], fieldMs[1] / fieldMs[0]);
    // Always 0: the times are printed without a verdict.
    return 0;
}
