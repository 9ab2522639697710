// The text of snappyHexMeshDict: its default, its loading and the entries
// of its geometry and refinement lists. The three pages are in
// FileSnappyHexMeshDictPages.cpp.

#include "FileSnappyHexMeshDict.h"

#include "SharedConstants.h"
#include "SnappyText.h"

#include <QFileInfo>

#include <algorithm>

using namespace SnappyText;

namespace {

const QString BraceOpen = QStringLiteral("{");
const QString Indent4 = QStringLiteral("    ");
const QString Indent6 = QStringLiteral("      ");
const QString Indent8 = QStringLiteral("        ");
const QString Indent12 = QStringLiteral("            ");
const QString ModeInside = QStringLiteral("inside");

QString switchText(bool value)
{
    return value ? BoolValues.trueText : BoolValues.falseText;
}

// "(a b c)": a point or a pair of levels as the dictionary writes them.
QString numberList(const QList<double> &numbers)
{
    QStringList words;
    for (double number : numbers)
        words.append(MyFile::numberText(number));
    return QStringLiteral("(") + words.join(Separator.blank) + BracketClose;
}

QString textLine(const QString &indent, const QString &text)
{
    return indent + text + Separator.newLine;
}

QString withoutBlanks(const QString &line)
{
    return QString(line).remove(Separator.blank);
}

QString paddedSwitch(const QString &key, bool value)
{
    return key.leftJustified(16, QLatin1Char(' ')) + switchText(value) + EndLine;
}

bool isSwitchOn(const QString &text)
{
    return text == BoolValues.trueText;
}

} // namespace

FileSnappyHexMeshDict::FileSnappyHexMeshDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("snappyHexMeshDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

int FileSnappyHexMeshDict::setInit()
{
    m_header = defaultHeader();
    castellatedMesh = true;
    snap = true;
    addLayers = false;
    geometry.clear();

    castellatedControls = CastellatedControls();
    castellatedControls.maxLocalCells = 100000;
    castellatedControls.maxGlobalCells = 20000000;
    castellatedControls.minRefinementCells = 0;
    castellatedControls.nCellsBetweenLevels = 6;
    castellatedControls.resolveFeatureAngle = 30;
    // Strictly inside a new project's box (0 0 0) to (10 10 5) and on no
    // face of its 10 x 15 x 5 cells at any refinement: snappyHexMesh finds no
    // cell for a point on the boundary.
    castellatedControls.locationInMeshX = 1.3;
    castellatedControls.locationInMeshY = 5.1;
    castellatedControls.locationInMeshZ = 2.3;
    castellatedControls.allowFreeStandingZoneFaces = true;

    snapControls.nSmoothPatch = 3;
    snapControls.nSolveIter = 30;
    snapControls.nRelaxIter = 5;
    snapControls.nFeatureSnapIter = 5;
    snapControls.tolerance = 4;

    addLayersControls = AddLayersControls();
    addLayersControls.relativeSizes = true;
    addLayersControls.expansionRatio = 1.2;
    addLayersControls.finalLayerThickness = 0.3;
    addLayersControls.minThickness = 1e-07;
    addLayersControls.maxFaceThicknessRatio = 0.5;
    addLayersControls.maxThicknessToMedialRatio = 0.3;
    addLayersControls.nGrow = 0;
    addLayersControls.featureAngle = 180;
    addLayersControls.nRelaxIter = 5;
    addLayersControls.nSmoothSurfaceNormals = 1;
    addLayersControls.nSmoothNormals = 3;
    addLayersControls.nSmoothThickness = 10;
    addLayersControls.minMedianAxisAngle = 90;
    addLayersControls.nBufferCellsNoExtrude = 0;
    addLayersControls.nLayerIter = 50;
    addLayersControls.nRelaxedIter = 20;

    meshQualityControls.maxNonOrtho = 80;
    meshQualityControls.maxBoundarySkewness = 20;
    meshQualityControls.maxInternalSkewness = 4;
    meshQualityControls.maxConcave = 80;
    meshQualityControls.nSmoothScale = 4;
    meshQualityControls.minVol = 1e-13;
    meshQualityControls.minTetQuality = -1e+30;
    meshQualityControls.minArea = -1;
    meshQualityControls.minTwist = 0.05;
    meshQualityControls.minDeterminant = 0.001;
    meshQualityControls.minFaceWeight = 0.05;
    meshQualityControls.minVolRatio = 0.01;
    meshQualityControls.minTriangleTwist = -1;
    meshQualityControls.errorReduction = 0.75;
    meshQualityControls.relaxedMaxNonOrtho = 80;

    debug = 0;
    mergeTolerance = 1e-06;
    return 1;
}

CastellatedControls FileSnappyHexMeshDict::CastellatedMeshControls() const
{
    return castellatedControls;
}

QList<Geometry> FileSnappyHexMeshDict::LstGeometry() const
{
    return geometry;
}

QList<Layers> FileSnappyHexMeshDict::LstLayers() const
{
    return addLayersControls.layers;
}

QString FileSnappyHexMeshDict::baseName(const Geometry &item) const
{
    return support.baseNameStl(item.name);
}

// --- text ----------------------------------------------------------------------

QString FileSnappyHexMeshDict::createString_FileDefault() const
{
    const auto blockStart = [](const QString &indent, const QString &key) {
        return textLine(indent, key) + textLine(indent, BraceOpen);
    };
    const auto blockEnd = [](const QString &indent) { return textLine(indent, BraceClose); };
    const CastellatedControls &c = castellatedControls;
    const SnapControls &s = snapControls;
    const AddLayersControls &a = addLayersControls;
    const MeshQualityControls &m = meshQualityControls;

    QString text = paddedSwitch(keys.castellatedMesh, castellatedMesh);
    text += paddedSwitch(keys.snap, snap);
    text += paddedSwitch(keys.addLayers, addLayers);

    text += blockStart(QString(), keys.geometry);
    text += createString_Geometry() + Separator.newLine;
    text += blockEnd(QString());

    text += blockStart(QString(), keys.castellatedMeshControls);
    text += valueLine(Indent4, keys.maxLocalCells, c.maxLocalCells);
    text += valueLine(Indent4, keys.maxGlobalCells, c.maxGlobalCells);
    text += valueLine(Indent4, keys.minRefinementCells, c.minRefinementCells);
    text += valueLine(Indent4, keys.nCellsBetweenLevels, c.nCellsBetweenLevels);
    text += textLine(Indent4, keys.features) + textLine(Indent4, QStringLiteral("(")) + Indent4 + BracketClose + EndLine;
    text += blockStart(Indent4, keys.refinementSurfaces) + createString_RefinementSurfaces() + blockEnd(Indent4);
    text += valueLine(Indent4, keys.resolveFeatureAngle, c.resolveFeatureAngle);
    text += blockStart(Indent4, keys.refinementRegions) + createString_RefinementRegions() + blockEnd(Indent4);
    text += valueLine(Indent4, keys.locationInMesh,
                      numberList({c.locationInMeshX, c.locationInMeshY, c.locationInMeshZ}));
    text += valueLine(Indent4, keys.allowFreeStandingZoneFaces, switchText(c.allowFreeStandingZoneFaces));
    text += blockEnd(QString());

    text += blockStart(QString(), keys.snapControls);
    text += valueLine(Indent4, keys.nSmoothPatch, s.nSmoothPatch);
    text += valueLine(Indent4, keys.tolerance, s.tolerance);
    text += valueLine(Indent4, keys.nSolveIter, s.nSolveIter);
    text += valueLine(Indent4, keys.nRelaxIter, s.nRelaxIter);
    text += valueLine(Indent4, keys.nFeatureSnapIter, s.nFeatureSnapIter);
    text += blockEnd(QString());

    text += blockStart(QString(), keys.addLayersControls);
    text += valueLine(Indent4, keys.relativeSizes, switchText(a.relativeSizes));
    text += blockStart(Indent4, keys.layers) + createString_LayersControls() + blockEnd(Indent4);
    text += valueLine(Indent4, keys.expansionRatio, a.expansionRatio);
    text += valueLine(Indent4, keys.finalLayerThickness, a.finalLayerThickness);
    text += valueLine(Indent4, keys.minThickness, a.minThickness);
    text += valueLine(Indent4, keys.nGrow, a.nGrow);
    text += valueLine(Indent4, keys.featureAngle, a.featureAngle);
    text += valueLine(Indent4, keys.nRelaxIter, a.nRelaxIter);
    text += valueLine(Indent4, keys.nSmoothSurfaceNormals, a.nSmoothSurfaceNormals);
    text += valueLine(Indent4, keys.nSmoothNormals, a.nSmoothNormals);
    text += valueLine(Indent4, keys.nSmoothThickness, a.nSmoothThickness);
    text += valueLine(Indent4, keys.maxFaceThicknessRatio, a.maxFaceThicknessRatio);
    text += valueLine(Indent4, keys.maxThicknessToMedialRatio, a.maxThicknessToMedialRatio);
    text += valueLine(Indent4, keys.minMedianAxisAngle, a.minMedianAxisAngle);
    text += valueLine(Indent4, keys.nBufferCellsNoExtrude, a.nBufferCellsNoExtrude);
    text += valueLine(Indent4, keys.nLayerIter, a.nLayerIter);
    text += valueLine(Indent4, keys.nRelaxedIter, a.nRelaxedIter);
    text += blockEnd(QString());

    text += blockStart(QString(), keys.meshQualityControls);
    text += valueLine(Indent4, keys.maxNonOrtho, m.maxNonOrtho);
    text += valueLine(Indent4, keys.maxBoundarySkewness, m.maxBoundarySkewness);
    text += valueLine(Indent4, keys.maxInternalSkewness, m.maxInternalSkewness);
    text += valueLine(Indent4, keys.maxConcave, m.maxConcave);
    text += valueLine(Indent4, keys.minVol, m.minVol);
    text += valueLine(Indent4, keys.minTetQuality, m.minTetQuality);
    text += valueLine(Indent4, keys.minArea, m.minArea);
    text += valueLine(Indent4, keys.minTwist, m.minTwist);
    text += valueLine(Indent4, keys.minDeterminant, m.minDeterminant);
    text += valueLine(Indent4, keys.minFaceWeight, m.minFaceWeight);
    text += valueLine(Indent4, keys.minVolRatio, m.minVolRatio);
    text += valueLine(Indent4, keys.minTriangleTwist, m.minTriangleTwist);
    text += valueLine(Indent4, keys.nSmoothScale, m.nSmoothScale);
    text += valueLine(Indent4, keys.errorReduction, m.errorReduction);
    text += blockStart(Indent4, keys.relaxed);
    text += valueLine(Indent8, keys.maxNonOrtho, m.relaxedMaxNonOrtho);
    text += blockEnd(Indent4);
    text += blockEnd(QString());

    text += valueLine(QString(), keys.debug, debug);
    text += valueLine(QString(), keys.mergeTolerance, mergeTolerance);
    return text;
}

QString FileSnappyHexMeshDict::createString_Geometry_Item(const Geometry &item) const
{
    if (item.type == LstTypeGeometry.triSurfaceMesh) {
        return textLine(Indent4, item.name) + textLine(Indent4, BraceOpen)
               + valueLine(Indent8, QStringLiteral("type"), item.type)
               + valueLine(Indent8, QStringLiteral("name"), baseName(item)) + textLine(Indent4, BraceClose);
    }
    if (item.type == LstTypeGeometry.searchableBox) {
        const auto corner = [&item](int first) {
            return numberList({item.v[first], item.v[first + 1], item.v[first + 2]});
        };
        return textLine(Indent4, item.name) + textLine(Indent4, BraceOpen)
               + valueLine(Indent8, QStringLiteral("type"), item.type)
               + valueLine(Indent8, QStringLiteral("min"), corner(0))
               + valueLine(Indent8, QStringLiteral("max"), corner(3)) + textLine(Indent4, BraceClose);
    }
    return QString();
}

QString FileSnappyHexMeshDict::createString_RefinementSurfaces_Item(const Geometry &item) const
{
    if (item.type != LstTypeGeometry.triSurfaceMesh)
        return QString();
    return textLine(Indent8, baseName(item)) + textLine(Indent8, BraceOpen)
           + valueLine(Indent12, keys.level, numberList({item.v[0], item.v[3]}))
           + textLine(Indent8, BraceClose);
}

QString FileSnappyHexMeshDict::createString_RefinementRegions_Item(const RefinemenRegions &region) const
{
    const QString levels =
        regionLevels(MyFile::numberText(region.levelsDistance), MyFile::numberText(region.levelsLevel));
    return textLine(Indent6, region.geometry.name) + textLine(Indent6, BraceOpen)
           + valueLine(Indent8, keys.mode, ModeInside) + valueLine(Indent8, keys.levels, levels)
           + textLine(Indent6, BraceClose);
}

QString FileSnappyHexMeshDict::createString_LayersControls_Item(const Geometry &item) const
{
    if (item.type != LstTypeGeometry.triSurfaceMesh)
        return QString();
    return textLine(Indent8, baseName(item)) + textLine(Indent8, BraceOpen)
           + valueLine(Indent12, keys.nSurfaceLayers, QStringLiteral("1")) + textLine(Indent8, BraceClose);
}

QString FileSnappyHexMeshDict::createString_Geometry() const
{
    QString text;
    for (const Geometry &item : geometry)
        text += createString_Geometry_Item(item);
    for (const RefinemenRegions &region : castellatedControls.refinementRegions)
        text += createString_Geometry_Item(region.geometry);
    return text;
}

QString FileSnappyHexMeshDict::createString_RefinementSurfaces() const
{
    QString text;
    for (const Geometry &item : geometry)
        text += createString_RefinementSurfaces_Item(item);
    return text;
}

QString FileSnappyHexMeshDict::createString_RefinementRegions() const
{
    QString text;
    for (const RefinemenRegions &region : castellatedControls.refinementRegions)
        text += createString_RefinementRegions_Item(region);
    return text;
}

QString FileSnappyHexMeshDict::createString_LayersControls() const
{
    QString text;
    for (const Geometry &item : geometry)
        text += createString_LayersControls_Item(item);
    return text;
}

// --- reading and writing -----------------------------------------------------------

int FileSnappyHexMeshDict::load()
{
    const int status = loadHeader(false);
    if (status != 0)
        return status;
    const auto switchOf = [this](const QString &key) { return isSwitchOn(file.getValue(m_lines, key, 0, QString())); };
    castellatedMesh = switchOf(keys.castellatedMesh);
    snap = switchOf(keys.snap);
    addLayers = switchOf(keys.addLayers);
    const int geometryStatus = load_Geometry();
    const int castellatedStatus = load_CastellatedMC();
    return geometryStatus != 0 && castellatedStatus != 0 ? -1 : 0;
}

namespace {

// Moves i from an entry's first line to the line after its closing brace;
// past the end of the list when the entry is not closed.
void nextEntry(const MyFile &file, const QStringList &lines, int &i, const QString &stop = QString())
{
    const int close = file.indexOfValue(lines, BraceClose, i, stop);
    i = close < 0 ? lines.size() : close + 1;
}

bool insideList(const QStringList &lines, int i)
{
    return i >= 0 && i < lines.size() && !lines.at(i).contains(BraceClose);
}

} // namespace

int FileSnappyHexMeshDict::load_Geometry()
{
    int i = file.indexOfValue(m_lines, keys.geometry, 0, QString());
    if (i < 0)
        return 1;
    file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
    geometry.clear();
    castellatedControls.refinementRegions.clear();

    while (insideList(m_lines, i)) {
        const QString entryName = withoutBlanks(m_lines.at(i));
        file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
        const QString type = file.getValue(m_lines, QStringLiteral("type"), i, BraceClose);
        if (type == LstTypeGeometry.searchableBox) {
            RefinemenRegions region;
            region.geometry.type = type;
            region.geometry.name = entryName;
            const auto readCorner = [&](const QString &key, int first) {
                int line = file.indexOfValue(m_lines, key, i, BraceClose);
                if (line < 0)
                    return;
                const QStringList tokens = file.getValueLine(m_lines, line, QString());
                for (int k = 0; k < 3; ++k)
                    region.geometry.v[first + k] = tokens.value(k + 1).toDouble();
            };
            readCorner(keys.min, 0);
            readCorner(keys.max, 3);
            castellatedControls.refinementRegions.append(region);
            ++i;
        } else if (type == LstTypeGeometry.triSurfaceMesh) {
            // STL surfaces are listed from "refinementSurfaces".
            ++i;
        }
        nextEntry(file, m_lines, i);
    }
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC()
{
    const int i = file.indexOfValue(m_lines, keys.castellatedMeshControls, 0, QString());
    if (i < 0)
        return -1;
    const auto text = [this, i](const QString &key) { return file.getValue(m_lines, key, i, QString()); };
    CastellatedControls &c = castellatedControls;
    c.maxLocalCells = text(keys.maxLocalCells).toInt(nullptr, 10);
    c.maxGlobalCells = text(keys.maxGlobalCells).toInt(nullptr, 10);
    c.minRefinementCells = text(keys.minRefinementCells).toInt(nullptr, 10);
    c.nCellsBetweenLevels = text(keys.nCellsBetweenLevels).toInt(nullptr, 10);
    c.resolveFeatureAngle = text(keys.resolveFeatureAngle).toInt(nullptr, 10);
    c.allowFreeStandingZoneFaces = isSwitchOn(text(keys.allowFreeStandingZoneFaces));
    debug = text(keys.debug).toInt(nullptr, 10);
    mergeTolerance = text(keys.mergeTolerance).toDouble();

    if (file.indexOfValue(m_lines, keys.features, 0, QString()) < 0)
        return 1;
    const int surfaces = load_CastellatedMC_RefinementSurfaces(i);
    const int regions = load_CastellatedMC_RefinemenRegions(i);
    load_CastellatedMC_LocationInMesh(i);
    const int snapStatus = load_CastellatedMC_SnapControls(i);
    const int layersStatus = load_CastellatedMC_AddLayersControls(i);
    const int qualityStatus = load_CastellatedMC_MeshQualityControls(i);
    const bool allMissing = surfaces == 1 && regions == 1 && snapStatus == 1 && layersStatus == 1 && qualityStatus == 1;
    return allMissing ? -1 : 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_RefinementSurfaces(int start)
{
    int i = file.indexOfValue(m_lines, keys.refinementSurfaces, start, QString());
    if (i < 0)
        return 1;
    file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
    while (insideList(m_lines, i)) {
        Geometry surface;
        surface.type = LstTypeGeometry.triSurfaceMesh;
        surface.name = withoutBlanks(m_lines.at(i)) + Extension.stl;
        file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
        int levelLine = file.indexOfValue(m_lines, keys.level, i, BraceClose);
        const QStringList tokens = levelLine < 0 ? QStringList() : file.getValueLine(m_lines, levelLine, QString());
        if (!tokens.isEmpty()) {
            surface.v[0] = tokens.value(1).toDouble();
            surface.v[3] = tokens.value(2).toDouble();
            geometry.append(surface);
        }
        nextEntry(file, m_lines, i, BraceOpen);
    }
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_RefinemenRegions(int start)
{
    int i = file.indexOfValue(m_lines, keys.refinementRegions, start, QString());
    if (i < 0)
        return 1;
    file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
    while (insideList(m_lines, i)) {
        const int k = get_IndexOf_RefinemenRegions(withoutBlanks(m_lines.at(i)));
        file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
        // An entry naming no box of "geometry" has no region to fill: skipped.
        if (k >= 0) {
            RefinemenRegions &region = castellatedControls.refinementRegions[k];
            region.mode = file.getValue(m_lines, keys.mode, i, QString());
            int levelsLine = i + 1;
            // Both "levels ((1 4));" and "levels (1 4);" clean to the tokens levels, 1, 4.
            const QStringList tokens = file.getValueLine(m_lines, levelsLine, QString());
            if (!tokens.isEmpty()) {
                region.levelsDistance = tokens.value(1).toDouble();
                region.levelsLevel = tokens.value(2).toDouble();
            }
        }
        nextEntry(file, m_lines, i);
    }
    return 0;
}

void FileSnappyHexMeshDict::load_CastellatedMC_LocationInMesh(int start)
{
    int j = file.indexOfValue(m_lines, keys.locationInMesh, start, QString());
    if (j < 0)
        return;
    const QStringList tokens = file.getValueLine(m_lines, j, QString());
    // A line without three numbers leaves the location as it was.
    if (tokens.size() < 4)
        return;
    castellatedControls.locationInMeshX = tokens.at(1).toDouble();
    castellatedControls.locationInMeshY = tokens.at(2).toDouble();
    castellatedControls.locationInMeshZ = tokens.at(3).toDouble();
}

int FileSnappyHexMeshDict::load_CastellatedMC_SnapControls(int start)
{
    const int j = file.indexOfValue(m_lines, keys.snapControls, start, QString());
    if (j < 0)
        return 1;
    const auto text = [this, j](const QString &key) { return file.getValue(m_lines, key, j, BraceClose); };
    snapControls.nSmoothPatch = text(keys.nSmoothPatch).toInt(nullptr, 10);
    snapControls.tolerance = text(keys.tolerance).toDouble();
    snapControls.nSolveIter = text(keys.nSolveIter).toInt(nullptr, 10);
    snapControls.nRelaxIter = text(keys.nRelaxIter).toInt(nullptr, 10);
    snapControls.nFeatureSnapIter = text(keys.nFeatureSnapIter).toInt(nullptr, 10);
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_AddLayersControls(int start)
{
    const int j = file.indexOfValue(m_lines, keys.addLayersControls, start, QString());
    if (j < 0)
        return 1;
    AddLayersControls &a = addLayersControls;
    a.relativeSizes = isSwitchOn(file.getValue(m_lines, keys.relativeSizes, j, BraceClose));
    int k = file.indexOfValue(m_lines, keys.layers, j, BraceClose);
    if (k < 0)
        return 1;
    file.positionIndexValue(m_lines, k, BraceOpen, BraceClose);
    a.layers.clear();
    // An entry list left open at the end of the file keeps the entries read so far.
    QString entry = file.getValuePure(m_lines, k, QString());
    while (k < m_lines.size() && !entry.contains(BraceClose)) {
        Layers layer;
        layer.name = withoutBlanks(m_lines.at(k));
        layer.nSurfaceLayers = file.getValue(m_lines, keys.nSurfaceLayers, k, QString()).toInt(nullptr, 10);
        a.layers.append(layer);
        nextEntry(file, m_lines, k);
        entry = file.getValuePure(m_lines, k, QString());
    }

    const auto text = [this, j](const QString &key) { return file.getValue(m_lines, key, j, QString()); };
    a.expansionRatio = text(keys.expansionRatio).toDouble();
    a.finalLayerThickness = text(keys.finalLayerThickness).toDouble();
    a.minThickness = text(keys.minThickness).toDouble();
    a.nGrow = text(keys.nGrow).toInt(nullptr, 10);
    a.featureAngle = text(keys.featureAngle).toInt(nullptr, 10);
    a.nRelaxIter = text(keys.nRelaxIter).toInt(nullptr, 10);
    a.nSmoothNormals = text(keys.nSmoothNormals).toInt(nullptr, 10);
    a.nSmoothSurfaceNormals = text(keys.nSmoothSurfaceNormals).toInt(nullptr, 10);
    a.nSmoothThickness = text(keys.nSmoothThickness).toInt(nullptr, 10);
    a.maxFaceThicknessRatio = text(keys.maxFaceThicknessRatio).toDouble();
    a.maxThicknessToMedialRatio = text(keys.maxThicknessToMedialRatio).toDouble();
    a.minMedianAxisAngle = text(keys.minMedianAxisAngle).toInt(nullptr, 10);
    a.nBufferCellsNoExtrude = text(keys.nBufferCellsNoExtrude).toInt(nullptr, 10);
    a.nLayerIter = text(keys.nLayerIter).toInt(nullptr, 10);
    a.nRelaxedIter = text(keys.nRelaxedIter).toInt(nullptr, 10);
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_MeshQualityControls(int start)
{
    const int j = file.indexOfValue(m_lines, keys.meshQualityControls, start, QString());
    if (j < 0)
        return 1;
    const auto text = [this, j](const QString &key) { return file.getValue(m_lines, key, j, QString()); };
    MeshQualityControls &m = meshQualityControls;
    m.maxNonOrtho = text(keys.maxNonOrtho).toInt(nullptr, 10);
    m.maxBoundarySkewness = text(keys.maxBoundarySkewness).toInt(nullptr, 10);
    m.maxInternalSkewness = text(keys.maxInternalSkewness).toInt(nullptr, 10);
    m.maxConcave = text(keys.maxConcave).toInt(nullptr, 10);
    m.minVol = text(keys.minVol).toDouble();
    m.minTetQuality = text(keys.minTetQuality).toDouble();
    m.minArea = text(keys.minArea).toDouble();
    m.minTwist = text(keys.minTwist).toDouble();
    m.minDeterminant = text(keys.minDeterminant).toDouble();
    m.minFaceWeight = text(keys.minFaceWeight).toDouble();
    m.minVolRatio = text(keys.minVolRatio).toDouble();
    m.minTriangleTwist = text(keys.minTriangleTwist).toDouble();
    m.nSmoothScale = text(keys.nSmoothScale).toInt(nullptr, 10);
    m.errorReduction = text(keys.errorReduction).toDouble();
    const int relaxed = file.indexOfValue(m_lines, keys.relaxed, j, QString());
    if (relaxed >= 0)
        m.relaxedMaxNonOrtho = file.getValue(m_lines, keys.maxNonOrtho, relaxed, BraceClose).toInt(nullptr, 10);
    return 0;
}

int FileSnappyHexMeshDict::get_IndexOf_RefinemenRegions(const QString &regionName) const
{
    const QList<RefinemenRegions> &regions = castellatedControls.refinementRegions;
    for (int k = 0; k < regions.size(); ++k) {
        if (regions.at(k).geometry.name == regionName)
            return k;
    }
    return -1;
}

// --- look-ups ---------------------------------------------------------------------

Geometry FileSnappyHexMeshDict::getGeometry(const QString &fileName) const
{
    for (const Geometry &item : geometry) {
        if (item.name == fileName)
            return item;
    }
    return Geometry();
}

bool FileSnappyHexMeshDict::existsGeometry(const QString &fileName) const
{
    return std::any_of(geometry.cbegin(), geometry.cend(),
                       [&fileName](const Geometry &item) { return item.name == fileName; });
}

RefinemenRegions FileSnappyHexMeshDict::get_RefinemenRegions(const QString &regionName) const
{
    const int k = get_IndexOf_RefinemenRegions(regionName);
    return k < 0 ? RefinemenRegions() : castellatedControls.refinementRegions.at(k);
}

bool FileSnappyHexMeshDict::isNameUsed(const QString &candidate) const
{
    for (const Geometry &item : geometry) {
        if (item.name == candidate || baseName(item) == candidate)
            return true;
    }
    return get_IndexOf_RefinemenRegions(candidate) >= 0;
}

QString FileSnappyHexMeshDict::unusedName(const QString &stem) const
{
    if (!isNameUsed(stem))
        return stem;
    int suffix = 2;
    while (isNameUsed(stem + QStringLiteral("_") + QString::number(suffix)))
        ++suffix;
    return stem + QStringLiteral("_") + QString::number(suffix);
}

// --- entries in the file ------------------------------------------------------------

int FileSnappyHexMeshDict::indexOfEntry(const QString &blockKey, const QString &entryName) const
{
    const int block = file.indexOfValue(m_lines, blockKey, 0, QString());
    if (block < 0)
        return -1;
    const int end = file.searchIndexEndFunc(m_lines, block, BraceClose);
    const int entry = file.indexOfValue(m_lines, entryName, block + 1, QString());
    // An entry found past the list's end belongs to another list.
    if (entry < 0 || (end >= 0 && entry > end))
        return -1;
    return entry;
}

void FileSnappyHexMeshDict::insertEntry(const QString &blockKey, const QString &text)
{
    if (file.indexOfValue(m_lines, blockKey, 0, QString()) < 0) {
        support.msgWarning(UserMsg.saveProblem);
        return;
    }
    file.insertFields(m_lines, text, blockKey, BraceClose);
}

void FileSnappyHexMeshDict::deleteEntry(const QString &blockKey, const QString &entryName)
{
    const int entry = indexOfEntry(blockKey, entryName);
    if (entry < 0)
        return;
    file.deleteFunction(m_lines, entryName, entry, BraceOpen, BraceClose);
}

void FileSnappyHexMeshDict::showSectionMissing(const QString &section) const
{
    support.msgError(UserMsg.sectionNotFound + Separator.newLine + QStringLiteral("File: ") + name()
                     + Separator.newLine + QStringLiteral("Section: ") + section);
}
