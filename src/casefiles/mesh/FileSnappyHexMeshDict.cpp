// The text of snappyHexMeshDict: its default, its loading and the entries
// of its geometry and refinement lists. The three pages are in
// FileSnappyHexMeshDictPages.cpp.

#include "FileSnappyHexMeshDict.h"

#include "EntryValues.h"
#include "SharedConstants.h"
#include "SnappyText.h"

#include <QFileInfo>

#include <algorithm>

using namespace SnappyText;

namespace {

// Indents of the generated text: 4 for entries of a top-level block, 6 or 8 for entries of a
// nested list, and 8 or 12 for the values inside those entries.
const QString BraceOpen = QStringLiteral("{");
const QString Indent4 = QStringLiteral("    ");
const QString Indent6 = QStringLiteral("      ");
const QString Indent8 = QStringLiteral("        ");
const QString Indent12 = QStringLiteral("            ");
// Every refinement region is written with this mode; a mode read from a file is kept in the region
// but never written back.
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
    // Words are joined by one blank, opened by "(" and closed by BracketClose; each number is
    // spelled by MyFile::numberText, and an empty list gives just the two brackets.
    return QStringLiteral("(") + words.join(Separator.blank) + BracketClose;
}

QString textLine(const QString &indent, const QString &text)
{
    return indent + text + Separator.newLine;
}

QString withoutBlanks(const QString &line)
{
    // Removes every blank, not only those at the ends, so an indented entry-name line gives the
    // bare name and a name with inner blanks is joined.
    return QString(line).remove(Separator.blank);
}

QString paddedSwitch(const QString &key, bool value)
{
    // Pads the key to 16 characters so the three top switches line up; castellatedMesh, 15
    // characters, gets one blank. leftJustified does not cut a longer key.
    return key.leftJustified(16, QLatin1Char(' ')) + switchText(value) + EndLine;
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
    // surfaceFiles is not touched here; only load_Geometry clears it.
    geometry.clear();

    // A fresh CastellatedControls also empties its refinement regions before the scalar defaults
    // are set. snapControls and meshQualityControls get no such reset and are assigned field by
    // field.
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

    // A fresh AddLayersControls also empties its per-surface layers list.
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

QString FileSnappyHexMeshDict::surfaceFile(const QString &name) const
{
    // Maps a surface name, as refinementSurfaces calls it, to the file name of its geometry entry;
    // an unknown name gives an empty string.
    return surfaceFiles.value(name);
}

QList<Layers> FileSnappyHexMeshDict::LstLayers() const
{
    return addLayersControls.layers;
}

QString FileSnappyHexMeshDict::baseName(const Geometry &item) const
{
    // This stem is the name used in refinementSurfaces and layers, and as the name key of a
    // triSurfaceMesh geometry entry.
    return support.baseNameStl(item.name);
}

// --- text ----------------------------------------------------------------------

QString FileSnappyHexMeshDict::createString_FileDefault() const
{
    // blockStart puts the key and the opening brace on lines of their own at the same indent;
    // blockEnd closes at that indent.
    const auto blockStart = [](const QString &indent, const QString &key) {
        return textLine(indent, key) + textLine(indent, BraceOpen);
    };
    const auto blockEnd = [](const QString &indent) { return textLine(indent, BraceClose); };
    const CastellatedControls &c = castellatedControls;
    const SnapControls &s = snapControls;
    const AddLayersControls &a = addLayersControls;
    const MeshQualityControls &m = meshQualityControls;

    // Order of the text: the three switches, then the geometry, castellatedMeshControls,
    // snapControls, addLayersControls and meshQualityControls blocks, then debug and
    // mergeTolerance.
    QString text = paddedSwitch(keys.castellatedMesh, castellatedMesh);
    text += paddedSwitch(keys.snap, snap);
    text += paddedSwitch(keys.addLayers, addLayers);

    text += blockStart(QString(), keys.geometry);
    // The extra newline leaves a blank line before the geometry block closes.
    text += createString_Geometry() + Separator.newLine;
    text += blockEnd(QString());

    text += blockStart(QString(), keys.castellatedMeshControls);
    text += valueLine(Indent4, keys.maxLocalCells, c.maxLocalCells);
    text += valueLine(Indent4, keys.maxGlobalCells, c.maxGlobalCells);
    text += valueLine(Indent4, keys.minRefinementCells, c.minRefinementCells);
    text += valueLine(Indent4, keys.nCellsBetweenLevels, c.nCellsBetweenLevels);
    // features is written as an empty list. load_CastellatedMC stops early when this key is
    // absent, so a file without it loses the refinement, snap, layer and quality reading.
    text += textLine(Indent4, keys.features) + textLine(Indent4, QStringLiteral("(")) + Indent4 + BracketClose + EndLine;
    // Both nested lists come from the same geometry and region lists as the geometry block, so
    // each STL surface and each box appears in both places.
    text += blockStart(Indent4, keys.refinementSurfaces) + createString_RefinementSurfaces() + blockEnd(Indent4);
    text += valueLine(Indent4, keys.resolveFeatureAngle, c.resolveFeatureAngle);
    text += blockStart(Indent4, keys.refinementRegions) + createString_RefinementRegions() + blockEnd(Indent4);
    // Written as (x y z) from the three fields; load takes it back only when it holds exactly
    // three numbers.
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
    // The relaxed sub-block holds only maxNonOrtho, taken from relaxedMaxNonOrtho and indented by
    // 8.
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
    // A triSurfaceMesh entry is named by its file name and carries the stem as "name", a
    // searchableBox entry carries min and max corners, and any other type writes nothing.
    if (item.type == LstTypeGeometry.triSurfaceMesh) {
        return textLine(Indent4, item.name) + textLine(Indent4, BraceOpen)
               + valueLine(Indent8, QStringLiteral("type"), item.type)
               + valueLine(Indent8, QStringLiteral("name"), baseName(item)) + textLine(Indent4, BraceClose);
    }
    if (item.type == LstTypeGeometry.searchableBox) {
        // A corner is three consecutive slots of v: slots 0 to 2 give min and 3 to 5 give max, so
        // v = {0,0,0,1,2,3} gives min (0 0 0) and max (1 2 3).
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
    // Only STL surfaces get a refinement entry. The level pair is v[0] and v[3], the slots
    // load_CastellatedMC_RefinementSurfaces fills, so v[0] = 2 and v[3] = 3 write level (2 3).
    if (item.type != LstTypeGeometry.triSurfaceMesh)
        return QString();
    return textLine(Indent8, baseName(item)) + textLine(Indent8, BraceOpen)
           + valueLine(Indent12, keys.level, numberList({item.v[0], item.v[3]}))
           + textLine(Indent8, BraceClose);
}

QString FileSnappyHexMeshDict::createString_RefinementRegions_Item(const RefinemenRegions &region) const
{
    // Distance and level are spelled by MyFile::numberText and combined into the levels value by
    // regionLevels.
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
    // nSurfaceLayers is always written as 1 for each surface; the counts held in
    // addLayersControls.layers are not used here.
    return textLine(Indent8, baseName(item)) + textLine(Indent8, BraceOpen)
           + valueLine(Indent12, keys.nSurfaceLayers, QStringLiteral("1")) + textLine(Indent8, BraceClose);
}

QString FileSnappyHexMeshDict::createString_Geometry() const
{
    QString text;
    // Boxes live in the refinement regions, not in geometry, so both lists are walked: STL
    // surfaces first, then each region's box.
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
    // A non-zero header status ends loading with every field unchanged.
    const int status = loadHeader(false);
    if (status != 0)
        return status;
    // The settings as snappyHexMesh reads them: the last of a key given twice,
    // a pattern key, switches in any of their words, blocks on one line.
    const EntryValues read(reading());
    castellatedMesh = read.on({keys.castellatedMesh}, false);
    snap = read.on({keys.snap}, false);
    addLayers = read.on({keys.addLayers}, false);
    // Geometry must be read first, because refinementRegions entries are matched by name to the
    // boxes load_Geometry collects.
    const int geometryStatus = load_Geometry();
    const int castellatedStatus = load_CastellatedMC(read);
    // Gives -1 only when neither part returns 0, for example geometry 1 (no key) together with
    // castellated -1; if either part reads, the result is 0.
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
    // A list's entries run until a line holding the closing brace. An index outside the lines also
    // ends it, and so does a one-line entry that contains its own closing brace.
    return i >= 0 && i < lines.size() && !lines.at(i).contains(BraceClose);
}

} // namespace

int FileSnappyHexMeshDict::load_Geometry()
{
    // Without a geometry key this returns 1, and all three lists keep what they held.
    int i = file.indexOfValue(m_lines, keys.geometry, 0, QString());
    if (i < 0)
        return 1;
    file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
    // All three lists are rebuilt from the file: boxes go to the refinement regions and STL names
    // to surfaceFiles, while geometry itself is refilled later from refinementSurfaces.
    geometry.clear();
    castellatedControls.refinementRegions.clear();
    surfaceFiles.clear();

    while (insideList(m_lines, i)) {
        // The entry line, stripped of blanks, is the entry's name, which for an STL surface is its
        // file name.
        const QString entryName = withoutBlanks(m_lines.at(i));
        file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
        // type is searched only up to the entry's closing brace, so a later entry's type is not
        // picked up.
        const QString type = file.getValue(m_lines, QStringLiteral("type"), i, BraceClose);
        if (type == LstTypeGeometry.searchableBox) {
            RefinemenRegions region;
            region.geometry.type = type;
            region.geometry.name = entryName;
            // Takes tokens 1 to 3 of the min or max line, after the key; a missing key leaves that
            // corner at the region's default.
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
            // Known types step one line on before nextEntry seeks the closing brace; other types
            // are skipped from where i stands.
            ++i;
        } else if (type == LstTypeGeometry.triSurfaceMesh || type == LstTypeGeometry.closedTriSurfaceMesh) {
            // STL surfaces are listed from "refinementSurfaces", which names
            // them as snappyHexMesh does: by "name", else the file's stem.
            const QString name = file.getValue(m_lines, QStringLiteral("name"), i, BraceClose);
            // For example, entry hull.stl without a name key maps hull to hull.stl.
            surfaceFiles.insert(name.isEmpty() ? QFileInfo(entryName).completeBaseName() : name, entryName);
            ++i;
        }
        nextEntry(file, m_lines, i);
    }
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC(const EntryValues &read)
{
    // i locates the block in the lines for the two list readers, while the scalar values come from
    // read.
    const int i = file.indexOfValue(m_lines, keys.castellatedMeshControls, 0, QString());
    const QStringList block{keys.castellatedMeshControls};
    if (!read.isBlock(block))
        return -1;
    // in(key) builds the path castellatedMeshControls / key.
    const auto in = [&block](const QString &key) { return block + QStringList{key}; };
    CastellatedControls &c = castellatedControls;
    c.maxLocalCells = read.count(in(keys.maxLocalCells), 0);
    c.maxGlobalCells = read.count(in(keys.maxGlobalCells), 0);
    c.minRefinementCells = read.count(in(keys.minRefinementCells), 0);
    c.nCellsBetweenLevels = read.count(in(keys.nCellsBetweenLevels), 0);
    c.resolveFeatureAngle = read.count(in(keys.resolveFeatureAngle), 0);
    c.allowFreeStandingZoneFaces = read.on(in(keys.allowFreeStandingZoneFaces), false);
    // debug and mergeTolerance are top-level keys, read here together with the castellated values.
    debug = read.count({keys.debug}, 0);
    mergeTolerance = read.number({keys.mergeTolerance}, 0.0);

    // Without a features key this stops with 1, and the refinement lists, location, snap, layer
    // and quality settings keep their earlier values.
    if (!read.has(in(keys.features)))
        return 1;
    // Both list readers search from the castellatedMeshControls line, so a key of the same name
    // earlier in the file is not taken.
    const int surfaces = i < 0 ? 1 : load_CastellatedMC_RefinementSurfaces(i);
    const int regions = i < 0 ? 1 : load_CastellatedMC_RefinemenRegions(i);
    load_CastellatedMC_LocationInMesh(read);
    const int snapStatus = load_CastellatedMC_SnapControls(read);
    const int layersStatus = load_CastellatedMC_AddLayersControls(read);
    const int qualityStatus = load_CastellatedMC_MeshQualityControls(read);
    // Gives -1 only when all five sections report 1; the location point is not counted.
    const bool allMissing = surfaces == 1 && regions == 1 && snapStatus == 1 && layersStatus == 1 && qualityStatus == 1;
    return allMissing ? -1 : 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_RefinementSurfaces(int start)
{
    // Rebuilds geometry from refinementSurfaces: each entry becomes a triSurfaceMesh named after
    // the entry plus Extension.stl.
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
        // An entry without a level line is not added to geometry.
        if (!tokens.isEmpty()) {
            // level (2 3) cleans to the tokens level, 2 and 3, so the minimum goes to v[0] and the
            // maximum to v[3].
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
        // The name must match a box name from load_Geometry exactly once blanks are removed.
        const int k = get_IndexOf_RefinemenRegions(withoutBlanks(m_lines.at(i)));
        file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
        // An entry naming no box of "geometry" has no region to fill: skipped.
        if (k >= 0) {
            RefinemenRegions &region = castellatedControls.refinementRegions[k];
            region.mode = file.getValue(m_lines, keys.mode, i, QString());
            // The levels line is taken as the line after i, not searched for by key as mode is.
            int levelsLine = i + 1;
            // Both "levels ((1 4));" and "levels (1 4);" clean to the tokens levels, 1, 4.
            const QStringList tokens = file.getValueLine(m_lines, levelsLine, QString());
            if (!tokens.isEmpty()) {
                // Token 1 is the distance and token 2 the level, so levels ((1 4)) gives distance
                // 1 and level 4.
                region.levelsDistance = tokens.value(1).toDouble();
                region.levelsLevel = tokens.value(2).toDouble();
            }
        }
        nextEntry(file, m_lines, i);
    }
    return 0;
}

void FileSnappyHexMeshDict::load_CastellatedMC_LocationInMesh(const EntryValues &read)
{
    const QList<double> point = read.numbers({keys.castellatedMeshControls, keys.locationInMesh});
    // A value without three numbers leaves the location as it was.
    if (point.size() != 3)
        return;
    castellatedControls.locationInMeshX = point.at(0);
    castellatedControls.locationInMeshY = point.at(1);
    castellatedControls.locationInMeshZ = point.at(2);
}

int FileSnappyHexMeshDict::load_CastellatedMC_SnapControls(const EntryValues &read)
{
    const QStringList block{keys.snapControls};
    // A missing block returns 1 and leaves the snap values as they were.
    if (!read.isBlock(block))
        return 1;
    const auto in = [&block](const QString &key) { return block + QStringList{key}; };
    snapControls.nSmoothPatch = read.count(in(keys.nSmoothPatch), 0);
    snapControls.tolerance = read.number(in(keys.tolerance), 0.0);
    snapControls.nSolveIter = read.count(in(keys.nSolveIter), 0);
    snapControls.nRelaxIter = read.count(in(keys.nRelaxIter), 0);
    snapControls.nFeatureSnapIter = read.count(in(keys.nFeatureSnapIter), 0);
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_AddLayersControls(const EntryValues &read)
{
    const QStringList block{keys.addLayersControls};
    if (!read.isBlock(block))
        return 1;
    const auto in = [&block](const QString &key) { return block + QStringList{key}; };
    AddLayersControls &a = addLayersControls;
    a.relativeSizes = read.on(in(keys.relativeSizes), false);
    // Without a layers block this stops with 1: relativeSizes is already set, but the layer list
    // and the values after it are not read.
    if (!read.isBlock(in(keys.layers)))
        return 1;
    a.layers.clear();
    // Each sub-block of layers becomes one Layers item named by its key; plain entries in the list
    // are skipped.
    for (const DictionaryReading::Entry &entry : read.reading().entries(in(keys.layers))) {
        if (!entry.isBlock)
            continue;
        Layers layer;
        layer.name = entry.key;
        // The count is read from the path layers / surface / nSurfaceLayers.
        layer.nSurfaceLayers = read.count(in(keys.layers) + QStringList{entry.key, keys.nSurfaceLayers}, 0);
        a.layers.append(layer);
    }

    a.expansionRatio = read.number(in(keys.expansionRatio), 0.0);
    a.finalLayerThickness = read.number(in(keys.finalLayerThickness), 0.0);
    a.minThickness = read.number(in(keys.minThickness), 0.0);
    a.nGrow = read.count(in(keys.nGrow), 0);
    a.featureAngle = read.count(in(keys.featureAngle), 0);
    a.nRelaxIter = read.count(in(keys.nRelaxIter), 0);
    a.nSmoothNormals = read.count(in(keys.nSmoothNormals), 0);
    a.nSmoothSurfaceNormals = read.count(in(keys.nSmoothSurfaceNormals), 0);
    a.nSmoothThickness = read.count(in(keys.nSmoothThickness), 0);
    a.maxFaceThicknessRatio = read.number(in(keys.maxFaceThicknessRatio), 0.0);
    a.maxThicknessToMedialRatio = read.number(in(keys.maxThicknessToMedialRatio), 0.0);
    a.minMedianAxisAngle = read.count(in(keys.minMedianAxisAngle), 0);
    a.nBufferCellsNoExtrude = read.count(in(keys.nBufferCellsNoExtrude), 0);
    a.nLayerIter = read.count(in(keys.nLayerIter), 0);
    a.nRelaxedIter = read.count(in(keys.nRelaxedIter), 0);
    return 0;
}

int FileSnappyHexMeshDict::load_CastellatedMC_MeshQualityControls(const EntryValues &read)
{
    const QStringList block{keys.meshQualityControls};
    if (!read.isBlock(block))
        return 1;
    const auto in = [&block](const QString &key) { return block + QStringList{key}; };
    MeshQualityControls &m = meshQualityControls;
    m.maxNonOrtho = read.count(in(keys.maxNonOrtho), 0);
    m.maxBoundarySkewness = read.count(in(keys.maxBoundarySkewness), 0);
    m.maxInternalSkewness = read.count(in(keys.maxInternalSkewness), 0);
    m.maxConcave = read.count(in(keys.maxConcave), 0);
    m.minVol = read.number(in(keys.minVol), 0.0);
    m.minTetQuality = read.number(in(keys.minTetQuality), 0.0);
    m.minArea = read.number(in(keys.minArea), 0.0);
    m.minTwist = read.number(in(keys.minTwist), 0.0);
    m.minDeterminant = read.number(in(keys.minDeterminant), 0.0);
    m.minFaceWeight = read.number(in(keys.minFaceWeight), 0.0);
    m.minVolRatio = read.number(in(keys.minVolRatio), 0.0);
    m.minTriangleTwist = read.number(in(keys.minTriangleTwist), 0.0);
    m.nSmoothScale = read.count(in(keys.nSmoothScale), 0);
    m.errorReduction = read.number(in(keys.errorReduction), 0.0);
    // relaxed / maxNonOrtho is a different key from the block's own maxNonOrtho.
    m.relaxedMaxNonOrtho = read.count(in(keys.relaxed) + QStringList{keys.maxNonOrtho}, 0);
    return 0;
}

// Returns the first region whose box name matches exactly, or -1 for none; load uses it to match
// refinementRegions entries, and the look-ups below use it too.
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
    // Matches on the file name; an unknown name gives a default-constructed Geometry.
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
    // An unknown name gives a default-constructed region.
    return k < 0 ? RefinemenRegions() : castellatedControls.refinementRegions.at(k);
}

bool FileSnappyHexMeshDict::isNameUsed(const QString &candidate) const
{
    for (const Geometry &item : geometry) {
        // A name is taken if it equals a surface's file name or its stem, or a region's box name,
        // so both hull and hull.stl are taken while surface hull.stl exists.
        if (item.name == candidate || baseName(item) == candidate)
            return true;
    }
    return get_IndexOf_RefinemenRegions(candidate) >= 0;
}

QString FileSnappyHexMeshDict::unusedName(const QString &stem) const
{
    if (!isNameUsed(stem))
        return stem;
    // Suffixes count from 2: with stem and stem_2 both taken, the result is stem_3.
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
    // An end of -1 means no closing brace was found, and then any entry after the block key is
    // accepted.
    const int end = file.searchIndexEndFunc(m_lines, block, BraceClose);
    // The search starts on the line after the block key, so the key line itself never matches.
    const int entry = file.indexOfValue(m_lines, entryName, block + 1, QString());
    // An entry found past the list's end belongs to another list.
    if (entry < 0 || (end >= 0 && entry > end))
        return -1;
    return entry;
}

void FileSnappyHexMeshDict::insertEntry(const QString &blockKey, const QString &text)
{
    // Without the block key nothing is inserted and the user sees the save-problem warning.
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
    // The entry is removed only when indexOfEntry finds it inside the named block; otherwise the
    // lines stay as they are.
    file.deleteFunction(m_lines, entryName, entry, BraceOpen, BraceClose);
}

void FileSnappyHexMeshDict::showSectionMissing(const QString &section) const
{
    // The error names the file and the missing section on lines of their own.
    support.msgError(UserMsg.sectionNotFound + Separator.newLine + QStringLiteral("File: ") + name()
                     + Separator.newLine + QStringLiteral("Section: ") + section);
}
