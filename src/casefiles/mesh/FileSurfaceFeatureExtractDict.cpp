/*
 * Builds the surfaceFeatureExtractDict file that holds one feature-edge entry per STL surface, and
 * adds entries to it without rewriting what is already there. The constructor places the file and
 * sets its header, and setSurfaces stores the names the dictionary must hold. For a file not yet
 * written, createString_FileDefault supplies the body, one entryText block per stored surface. For
 * a file that exists, save reads its lines, uses listedSurfaces to find the top-level entry names
 * already present, and inserts blocks only for the stored surfaces that are missing.
 */
#include "FileSurfaceFeatureExtractDict.h"

#include "SharedConstants.h"

#include <QFileInfo>

FileSurfaceFeatureExtractDict::FileSurfaceFeatureExtractDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("surfaceFeatureExtractDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

int FileSurfaceFeatureExtractDict::setInit()
{
    m_header = defaultHeader();
    return 1;
}

void FileSurfaceFeatureExtractDict::setSurfaces(const QStringList &stlNames)
{
    // Only stores the names; nothing is written until save is called.
    surfaces = stlNames;
}

QString FileSurfaceFeatureExtractDict::entryText(const QString &stlName) const
{
    // The settings OpenFOAM's own tutorials use: every sharp edge of the surface.
    return stlName + QStringLiteral("\n{\n"
                                    "    extractionMethod    extractFromSurface;\n"
                                    "    includedAngle       150;\n"
                                    "    subsetFeatures\n"
                                    "    {\n"
                                    "        nonManifoldEdges    no;\n"
                                    "        openEdges           yes;\n"
                                    "    }\n"
                                    "    writeObj            no;\n"
                                    "}\n");
}

QString FileSurfaceFeatureExtractDict::createString_FileDefault() const
{
    QString body;
    for (const QString &surface : surfaces)
        body += entryText(surface);
    return body;
}

QStringList FileSurfaceFeatureExtractDict::listedSurfaces() const
{
    // Top-level entries: a name on a line of its own at depth 0 whose block
    // opens on it or on the next line. The FoamFile header is no surface.
    QStringList listed;
    int depth = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        // Text after "//" is dropped before both the name test and the brace count, so a
        // commented-out brace does not change the depth.
        const QString line = m_lines.at(i).section(QStringLiteral("//"), 0, 0).trimmed();
        if (depth == 0 && !line.isEmpty() && !line.startsWith(QLatin1Char('{'))) {
            const QString name = line.section(QLatin1Char('{'), 0, 0).trimmed();
            const bool opens = line.contains(QLatin1Char('{'))
                               || (i + 1 < m_lines.size() && m_lines.at(i + 1).trimmed().startsWith(QLatin1Char('{')));
            // A name with a space, such as "key value;", is a plain entry and not a surface block.
            // For example, "wall.stl {" at depth 0 yields "wall.stl".
            if (opens && name != keyFoamFile && !name.contains(QLatin1Char(' ')))
                listed.append(name);
        }
        // The depth counts open braces minus closing ones, so nested blocks such as subsetFeatures
        // sit at depth 1 or more and are never taken as surfaces.
        depth += line.count(QLatin1Char('{')) - line.count(QLatin1Char('}'));
    }
    return listed;
}

QStringList FileSurfaceFeatureExtractDict::unlistedSurfaces() const
{
    const QStringList listed = listedSurfaces();
    QStringList unlisted;
    for (const QString &surface : surfaces) {
        // The match is exact and case-sensitive, so "Wall.stl" does not count as a listing for
        // "wall.stl".
        if (!listed.contains(surface))
            unlisted.append(surface);
    }
    return unlisted;
}

int FileSurfaceFeatureExtractDict::save()
{
    if (isUnwritten())
        return ClassFile::save();
    readLinesIfUnread();
    // New entries go before the closing rule a written file ends with.
    int end = m_lines.size();
    // This walks back over the trailing lines that checkLineComment accepts, so the new blocks
    // land above the closing rule. On an empty file, end stops at 0.
    while (end > 0 && file.checkLineComment(m_lines.at(end - 1)))
        --end;
    for (const QString &surface : unlistedSurfaces()) {
        const int before = m_lines.size();
        insertBlock(entryText(surface), end);
        // Moving end past the lines just inserted keeps the blocks in the order of surfaces. For
        // example, an 11-line block placed at 40 moves end to 51, where the next block goes.
        end += m_lines.size() - before;
    }
    return writeLines();
}
