// Point probes, line probes, free surface and residuals of controlDict.

#include "ControlDictText.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"

#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QCheckBox>
#include <QTableWidget>

#include <cmath>

using namespace ControlDictText;

namespace {

// Wraps a library name as a libs value with its closing semicolon, e.g. libsampling.so becomes
// ("libsampling.so"); so callers end that line with NewLine rather than EndLine.
QString quotedLibs(const QString &library)
{
    return QStringLiteral("(\"") + library + QStringLiteral("\");");
}

QString boolText(bool value)
{
    // The loaders turn a switch back on only when the text equals BoolValues.trueText, so what is
    // written here reads back as the same value.
    return value ? BoolValues.trueText : BoolValues.falseText;
}

// Element k of the list, 0 when the line is shorter.
double tokenNumber(const QStringList &tokens, int k)
{
    return toDouble(tokens.value(k));
}

// The three numbers of a vector "( x y z )" as OpenFOAM reads it.
bool vectorOf(const DictionaryReading::Entry &e, double (&v)[3])
{
    // Only exactly five words pass: an opening bracket, three numbers and a closing bracket, e.g.
    // "( 0 0 1 )" gives v = {0, 0, 1}. On failure v may be partly filled and must not be used.
    const QStringList &t = e.tokens;
    if (t.size() != 5 || t.first() != QLatin1String("(") || t.last() != QLatin1String(")"))
        return false;
    for (int k = 0; k < 3; ++k) {
        if (!NumberText::read(t.at(k + 1), v[k]))
            return false;
    }
    return true;
}

} // namespace

// --- record ----------------------------------------------------------------

void FileControlDict::setInit_Functions()
{
    // Resets the probes, line, free-surface, forces and pressure groups to their starting state:
    // every group off, every list empty and no field switch on. The residuals group is not touched
    // here.
    Functions &f = m_functions;
    f.probesOn = false;
    f.probes.type = typeProbes;
    f.probes.libs = keys.libsampling;
    f.probes.writeControl = writeTime;
    f.probes.interval = 1;
    f.probes.fixedLocations = false;
    f.locations.clear();
    f.probeFields.U = f.probeFields.k = f.probeFields.p = f.probeFields.epsilon = f.probeFields.nut = false;

    f.linesOn = false;
    f.lines.type = typeSets;
    f.lines.libs = keys.libsampling;
    f.lines.writeControl = writeTime;
    f.lines.interval = 1;
    f.lines.fixedLocations = false;
    f.lines.interpolationScheme = interpolationScheme;
    f.setFormat = setFormat;
    f.sets.clear();
    f.lineFields.U = f.lineFields.k = f.lineFields.p = f.lineFields.epsilon = f.lineFields.nut = false;
    f.lineFields.alphaWater = false;

    f.freeSurfaceOn = false;
    f.freeSurface.type = typeSurfaces;
    f.freeSurface.libs = keys.libsampling;
    // The free surface is the one group written on outputTime; the probes and lines use writeTime.
    f.freeSurface.writeControl = outputTime;
    f.freeSurface.interpolationScheme = interpolationScheme;
    f.freeSurfaceFields.p_rgh = f.freeSurfaceFields.U = f.freeSurfaceFields.alphaWater = false;
    f.surfaceFormat = stlFormat;
    f.surfaceType = typeIsoSurface;
    f.isoField = field_alphaWater;
    // Together with isoField this samples the surface where alphaWater crosses one half.
    f.isoValue = 0.5;
    f.interpolate = true;

    f.forcesOn = false;
    f.forces.type = typeForces;
    f.forces.libs = keys.libforces;
    f.forcesList.clear();

    f.pressOn = false;
    f.press.type = typeSurfaces;
    f.press.libs = keys.libforces;
    f.pressList.clear();
}

// --- texts -------------------------------------------------------------------

QStringList FileControlDict::mergedFieldNames(const QList<QPair<bool, QString>> &flagsAndNames,
                                              const QStringList &read)
{
    // The list read keeps its order and its other names; the switches add
    // and remove theirs.
    QStringList names = read;
    // Each entry may hold several names split by blanks. The order of the entries sets the order
    // of appended names, e.g. read {U, p, T} with {false, p}, {true, U}, {true, k} gives {U, T,
    // k}: p is removed, U is kept in place, the unknown T survives and k is appended.
    for (const auto &entry : flagsAndNames) {
        for (const QString &name : entry.second.split(Separator.blank)) {
            if (!entry.first)
                names.removeAll(name);
            else if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

QString FileControlDict::fieldNames(const QList<QPair<bool, QString>> &flagsAndNames, const QStringList &read) const
{
    // Merges the switches with the read names, then lays them out as one indented line.
    return namesLine(mergedFieldNames(flagsAndNames, read));
}

QString FileControlDict::namesLine(const QStringList &names)
{
    // Each name is followed by a blank, so the line keeps a trailing blank, and an empty list
    // gives only the twelve blanks of indentation.
    QString text = Blanks12;
    for (const QString &name : names)
        text += name + Separator.blank;
    return text;
}

QString FileControlDict::fieldList(const QString &names) const
{
    // Wraps an already indented names line in a fields block at eight blanks, with the list on its
    // own line between the opening bracket and EndFunc.
    return Blanks8 + keys.fields + QStringLiteral(" (") + NewLine + names + NewLine + Blanks8 + EndFunc + NewLine;
}

QStringList FileControlDict::probeFieldNames() const
{
    const Fields &f = m_functions.probeFields;
    // The probe list has no alphaWater switch, and its nut switch adds field_omgNut; the line list
    // uses field_nut.
    return mergedFieldNames({{f.p, field_p}, {f.U, field_U}, {f.k, field_k}, {f.epsilon, field_epsilon},
                             {f.nut, field_omgNut}},
                            f.names);
}

QStringList FileControlDict::lineFieldNames() const
{
    const Fields &f = m_functions.lineFields;
    return mergedFieldNames({{f.p, field_p}, {f.U, field_U}, {f.alphaWater, field_alphaWater}, {f.k, field_k},
                             {f.epsilon, field_epsilon}, {f.nut, field_nut}},
                            f.names);
}

QString FileControlDict::createString_Probes_Fields() const
{
    return fieldList(namesLine(probeFieldNames()));
}

QString FileControlDict::createString_FieldsLine() const
{
    return fieldList(namesLine(lineFieldNames()));
}

QString FileControlDict::createString_Probes_Item(const ProbeLocations &probe) const
{
    // A copied row keeps every digit its cells show.
    return QStringLiteral("\t      (") + NumberText::toPageText(probe.x) + Separator.blank
           + NumberText::toPageText(probe.y) + Separator.blank + NumberText::toPageText(probe.z) + QStringLiteral(")")
           + NewLine;
}

QString FileControlDict::createString_Probes() const
{
    const CabFunctions &head = m_functions.probes;
    // Builds the whole probes block from memory. The fields list is written after the closing line
    // of the points, because load_Function_Probes looks for the fields only after that closing
    // line.
    QString text = Blanks4 + NameFolder_PostProcessing.probes + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    text += Blanks8 + keys.type + QStringLiteral(" \t\t") + head.type + EndLine;
    text += Blanks8 + keys.libs + QStringLiteral("  ") + quotedLibs(head.libs) + NewLine;
    text += Blanks8 + keys.writeControl + QStringLiteral(" \t") + head.writeControl + EndLine;
    text += Blanks8 + keys.writeInterval + QStringLiteral(" \t") + QString::number(head.interval) + EndLine;
    text += Blanks8 + keys.fixedLocations + Separator.blank + boolText(head.fixedLocations) + EndLine;
    text += Blanks8 + keys.probeLocations + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    // Each stored location gives one point line in list order; the id is not written, because its
    // place in the list is its id.
    for (const ProbeLocations &probe : m_functions.locations)
        text += createString_Probes_Item(probe);
    text += Blanks8 + EndFunc + NewLine;
    text += createString_Probes_Fields();
    text += Blanks4 + QStringLiteral("}") + NewLine;
    return text;
}

QString FileControlDict::createString_Line_Item(const Sets &set) const
{
    // The blanks inside the brackets make each vector five words, "( x y z )". That is the shape
    // vectorOf accepts, and it puts x, y and z at words 1 to 3, which is where saveItem_Lines
    // writes them.
    const auto vector = [](const double v[3]) {
        return QStringLiteral("( ") + NumberText::toPageText(v[0]) + Separator.blank + NumberText::toPageText(v[1])
               + Separator.blank + NumberText::toPageText(v[2]) + QStringLiteral(" )");
    };
    // The set name sits alone on its own line. load_Function_Line reads the name from that line
    // with its blanks removed.
    QString text = Blanks12 + set.name + NewLine + Blanks12 + QStringLiteral("{") + NewLine;
    text += Blanks16 + keys.type + Separator.blank + set.type + EndLine;
    text += Blanks16 + keys.axis + Separator.blank + set.axis + EndLine;
    text += Blanks16 + keys.start + QStringLiteral("   ") + vector(set.start) + EndLine;
    text += Blanks16 + keys.end + QStringLiteral("     ") + vector(set.end) + EndLine;
    text += Blanks16 + keys.nPoints + Separator.blank + QString::number(set.nPoints) + EndLine;
    text += Blanks12 + QStringLiteral("}") + NewLine;
    return text;
}

QString FileControlDict::createString_Line() const
{
    const CabFunctions &head = m_functions.lines;
    QString text = Blanks4 + NameFolder_PostProcessing.line + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    // Same layout as the probes block, plus the interpolation scheme, the set format and the sets
    // list. The fields list again follows the list it belongs to.
    text += Blanks8 + keys.type + Blanks12 + head.type + EndLine;
    text += Blanks8 + keys.libs + Blanks12 + quotedLibs(head.libs) + NewLine;
    text += Blanks8 + QStringLiteral("enabled         true") + EndLine;
    text += Blanks8 + keys.writeControl + QStringLiteral(" \t") + head.writeControl + EndLine;
    text += Blanks8 + keys.writeInterval + QStringLiteral(" \t") + QString::number(head.interval) + EndLine;
    text += Blanks8 + keys.fixedLocations + Separator.blank + boolText(head.fixedLocations) + EndLine;
    text += Blanks8 + keys.interpolationScheme + Separator.blank + head.interpolationScheme + EndLine;
    text += Blanks8 + keys.setFormat + QStringLiteral("       ") + m_functions.setFormat + EndLine;
    text += Blanks8 + keys.sets + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    for (const Sets &set : m_functions.sets)
        text += createString_Line_Item(set);
    text += Blanks8 + EndFunc + NewLine;
    text += createString_FieldsLine();
    text += Blanks4 + QStringLiteral("}") + NewLine;
    return text;
}

QString FileControlDict::createString_FreeSurface() const
{
    const Functions &f = m_functions;
    // The sampled fields follow the line-probe switches.
    const Fields &flags = f.lineFields;
    // This block is written only from memory and the switches; no read names are passed, so the
    // field list holds just the switched-on names among p_rgh, U and alphaWater.
    QString text = Blanks4 + keys.freeSurface + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    text += Blanks8 + keys.type + Blanks12 + f.freeSurface.type + EndLine;
    // The libs line always uses keys.libsampling, whatever libs value was loaded into freeSurface.
    text += Blanks8 + keys.libs + QStringLiteral("  ") + quotedLibs(keys.libsampling) + NewLine;
    text += Blanks8 + keys.writeControl + QStringLiteral("    ") + f.freeSurface.writeControl + EndLine;
    text += Blanks8 + keys.interpolationScheme + Separator.blank + f.freeSurface.interpolationScheme + EndLine;
    text += Blanks8 + keys.surfaceFormat + QStringLiteral("  ") + f.surfaceFormat + EndLine;
    text += Blanks8 + keys.fields + Blanks8 + QStringLiteral("(") + NewLine;
    text += fieldNames({{flags.p_rgh, field_p_rgh}, {flags.U, field_U}, {flags.alphaWater, field_alphaWater}})
            + NewLine;
    text += Blanks8 + EndFunc + NewLine;
    text += Blanks8 + keys.surfaces + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    text += Blanks12 + keys.topFreeSurface + NewLine + Blanks12 + QStringLiteral("{") + NewLine;
    text += Blanks16 + keys.type + Blanks8 + f.surfaceType + EndLine;
    text += Blanks16 + keys.isoField + Blanks4 + f.isoField + EndLine;
    text += Blanks16 + keys.isoValue + Blanks4 + MyFile::numberText(f.isoValue) + EndLine;
    text += Blanks16 + keys.interpolate + Separator.blank + boolText(f.interpolate) + EndLine;
    text += Blanks12 + QStringLiteral("}") + NewLine;
    text += Blanks8 + EndFunc + NewLine;
    text += Blanks4 + QStringLiteral("}") + NewLine;
    return text;
}

QString FileControlDict::createString_Residuals() const
{
    const Functions &f = m_functions;
    const Fields &flags = f.residualFields;
    QString text = Blanks4 + keys.residuals + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    // v1912 knows the residuals function object as solverInfo.
    text += Blanks8 + keys.type + Blanks12 + keys.solverInfo + EndLine;
    // The library is fixed text here, not the libs value loaded into residuals.
    text += Blanks8 + keys.libs + Blanks12 + quotedLibs(QStringLiteral("libutilityFunctionObjects.so")) + NewLine;
    text += Blanks8 + QStringLiteral("enabled         true") + EndLine;
    text += Blanks8 + keys.writeControl + QStringLiteral("    ") + f.residuals.writeControl + EndLine;
    text += Blanks8 + keys.writeInterval + QStringLiteral("   ") + QString::number(f.residuals.interval) + EndLine;
    text += Blanks8 + keys.fields + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    // Only the six switches decide the list; no names read from the file are kept.
    text += fieldNames({{flags.p_rgh, field_p_rgh}, {flags.U, field_U}, {flags.k, field_k},
                        {flags.epsilon, field_epsilon}, {flags.alphaWater, field_alphaWater},
                        {flags.omega, field_omega}})
            + NewLine;
    text += Blanks8 + EndFunc + NewLine;
    text += Blanks4 + QStringLiteral("}") + NewLine;
    return text;
}

// --- loaders -------------------------------------------------------------------

int FileControlDict::getFields(int start, Fields &flags) const
{
    // Only names is reset; the switches are only ever turned on here, so a switch that is already
    // on stays on. Returns 1 when no fields key is found at or after start, and 0 in every other
    // case.
    flags.names.clear();
    int i = indexOf(keys.fields, start);
    if (i < 0)
        return 1;
    file.positionIndexValue(m_lines, i, QStringLiteral("("), QStringLiteral(")"));
    while (i >= 0 && i < m_lines.size()) {
        QStringList tokens = file.getLineclear(m_lines, i);
        // An empty line ends the list early and still counts as found.
        if (tokens.isEmpty())
            return 0;
        // When the list starts on the key's own line, the key word is dropped so that it is not
        // taken as a field name.
        if (tokens.first().contains(keys.fields))
            tokens.removeFirst();
        // The raw words are kept in file order. mergedFieldNames later starts from them, so names
        // with no switch survive a save.
        flags.names += tokens;
        for (const QString &token : qAsConst(tokens)) {
            if (token == field_p_rgh)
                flags.p_rgh = true;
            else if (token == field_U)
                flags.U = true;
            else if (token == field_k)
                flags.k = true;
            else if (token == field_p)
                flags.p = true;
            else if (token == field_epsilon)
                flags.epsilon = true;
            else if (token == field_nut)
                flags.nut = true;
            else if (token == field_alphaWater)
                flags.alphaWater = true;
        }
        // The list may close either on the line just read or on the next one. The closing line's
        // own words are not read as names.
        if (valueTextCloses(i, EndFunc))
            return 0;
        ++i;
        if (valueTextCloses(i, EndFunc))
            return 0;
    }
    return 0;
}

void FileControlDict::load_Function_Probes()
{
    const int head = indexOf(NameFolder_PostProcessing.probes);
    // With no probes block, the group keeps the state it had, which is the defaults after
    // setInit_Functions.
    if (head < 0)
        return;
    Functions &f = m_functions;
    f.probesOn = true;
    f.probes.type = valueOf(keys.type, head);
    // Blanks are removed from libs so that the value compares with the bare library name the
    // record holds.
    f.probes.libs = valueOf(keys.libs, head).remove(Separator.blank);
    f.probes.writeControl = valueOf(keys.writeControl, head);
    f.probes.interval = toInt(valueOf(keys.writeInterval, head));
    f.probes.fixedLocations = valueOf(keys.fixedLocations, head) == BoolValues.trueText;

    int i = indexOf(keys.probeLocations, head);
    // Without probeLocations, neither the points nor the fields are read, and the stored locations
    // stay unchanged.
    if (i < 0)
        return;
    // The points as OpenFOAM reads them, however the list is laid out.
    f.locations.clear();
    // Ids are 0, 1, 2 … in file order. A point with fewer than three words gets 0 for the missing
    // parts, e.g. (1 2) gives z = 0.
    for (const QStringList &point : probePoints()) {
        ProbeLocations probe;
        probe.id = f.locations.size();
        probe.x = tokenNumber(point, 0);
        probe.y = tokenNumber(point, 1);
        probe.z = tokenNumber(point, 2);
        f.locations.append(probe);
    }
    // The fields follow the line that closes the points.
    while (i < m_lines.size() && !valueTextCloses(i, EndFunc))
        ++i;
    // Starting the search at the closing line means a fields key is looked for only after the
    // points.
    getFields(i, f.probeFields);
}

QStringList FileControlDict::probeLocationsPath() const
{
    // The key path of the probe list in the dictionary reading, shared by the reader, the writer
    // and the check for whether the list exists.
    return {keys.functions, NameFolder_PostProcessing.probes, keys.probeLocations};
}

QList<QStringList> FileControlDict::probePoints() const
{
    // "( (x y z) (x y z) )": the words of each inner bracket.
    QList<QStringList> points;
    QStringList point;
    // Depth 1 is the outer list and depth 2 a single point. For example, ( ( 1 2 3 ) ( 4 5 6 ) )
    // gives [[1, 2, 3], [4, 5, 6]]. Words deeper than a point are skipped, and every opening
    // bracket starts a new point.
    int depth = 0;
    for (const QString &token : reading().lookup(probeLocationsPath()).tokens) {
        if (token == QLatin1String("(")) {
            ++depth;
            point.clear();
        } else if (token == QLatin1String(")")) {
            // The point is appended only when the bracket that closes is the one that opened the
            // point; closing the outer list appends nothing.
            if (depth-- == 2)
                points.append(point);
        } else if (depth == 2) {
            point.append(token);
        }
    }
    return points;
}

int FileControlDict::writeProbePoints(const QList<QStringList> &points)
{
    // The whole list is one value: written where OpenFOAM reads it, a point a line.
    QString text = QStringLiteral("(") + NewLine;
    // Points are written as their word lists, so every point keeps its own text. Only the point
    // that was added or edited gets new words.
    for (const QStringList &point : points)
        text += QString(10, QLatin1Char(' ')) + QStringLiteral("(") + point.join(Separator.blank) + QStringLiteral(")")
                + NewLine;
    text += Blanks8 + QStringLiteral(")");
    const QString why = writeEntry(probeLocationsPath(), text);
    // writeEntry returns an empty reason on success; otherwise the reason is handed to refuseSave,
    // and its result becomes the status.
    return why.isEmpty() ? 0 : refuseSave(why);
}

void FileControlDict::load_Function_Line()
{
    const int head = indexOf(NameFolder_PostProcessing.line);
    if (head < 0)
        return;
    Functions &f = m_functions;
    f.linesOn = true;
    f.lines.type = valueOf(keys.type, head);
    f.lines.libs = valueOf(keys.libs, head).remove(Separator.blank);
    f.lines.writeControl = valueOf(keys.writeControl, head);
    f.lines.interval = toInt(valueOf(keys.writeInterval, head));
    f.lines.fixedLocations = valueOf(keys.fixedLocations, head) == BoolValues.trueText;
    f.lines.interpolationScheme = valueOf(keys.interpolationScheme, head);
    f.setFormat = valueOf(keys.setFormat, head);
    // The fields list is searched from the block head, so the first fields key after the head is
    // taken.
    getFields(head, f.lineFields);

    int i = indexOf(keys.sets, head);
    if (i < 0)
        return;
    f.sets.clear();
    file.positionIndexValue(m_lines, i, QStringLiteral("("), QStringLiteral(")"));
    // An empty sets list, or one that runs to the end of the lines, leaves sets empty.
    if (i >= m_lines.size() || valueTextCloses(i, EndFunc))
        return;
    const QString close = QStringLiteral("}");
    while (i < m_lines.size()) {
        Sets set;
        // Each set starts with its name on a line of its own, as createString_Line_Item writes it.
        set.name = QString(m_lines.at(i)).remove(Separator.blank);
        // Every key is searched only up to the next closing brace, so a set never takes a value
        // from the set that follows it.
        set.type = valueOf(keys.type, i, close);
        set.axis = valueOf(keys.axis, i, close);
        int startLine = indexOf(keys.start, i, close);
        int endLine = indexOf(keys.end, i, close);
        const QStringList startTokens = startLine < 0 ? QStringList() : file.getLineclear(m_lines, startLine);
        const QStringList endTokens = endLine < 0 ? QStringList() : file.getLineclear(m_lines, endLine);
        for (int k = 0; k < 3; ++k) {
            // Word 0 of a start or end line is the key, so words 1 to 3 are taken as x, y and z. A
            // missing line gives 0 for all three.
            set.start[k] = tokenNumber(startTokens, k + 1);
            set.end[k] = tokenNumber(endTokens, k + 1);
        }
        set.nPoints = toInt(valueOf(keys.nPoints, i, close));
        f.sets.append(set);

        // Moves to the line after this set's closing brace. The loop stops at the end of the lines
        // or at the line that closes the sets list.
        const int closing = indexOf(close, i);
        if (closing < 0)
            break;
        i = closing + 1;
        if (i >= m_lines.size() || valueTextCloses(i, EndFunc))
            break;
    }
}

void FileControlDict::load_Function_FreeSurface()
{
    const int head = indexOf(keys.freeSurface);
    if (head < 0)
        return;
    Functions &f = m_functions;
    f.freeSurfaceOn = true;
    f.freeSurface.type = valueOf(keys.type, head);
    f.freeSurface.libs = valueOf(keys.libs, head).remove(Separator.blank);
    // The key name for writeControl is whatever controlKeyIn finds inside the block, not a fixed
    // key.
    f.freeSurface.writeControl = valueOf(controlKeyIn(head, QStringLiteral("}")), head);
    f.freeSurface.interpolationScheme = valueOf(keys.interpolationScheme, head);
    f.surfaceFormat = valueOf(keys.surfaceFormat, head);
    // Without a fields list, the iso-surface settings keep their defaults.
    if (getFields(head, f.freeSurfaceFields) != 0)
        return;
    // The surfaces key is searched from the top of the file, and topFreeSurface only after it.
    const int surfaces = indexOf(keys.surfaces);
    const int top = surfaces < 0 ? -1 : indexOf(keys.topFreeSurface, surfaces);
    if (top < 0)
        return;
    f.surfaceType = valueOf(keys.type, top);
    f.isoField = valueOf(keys.isoField, top);
    f.isoValue = toDouble(valueOf(keys.isoValue, top));
    f.interpolate = valueOf(keys.interpolate, top) == BoolValues.trueText;
}

void FileControlDict::load_Funcion_Residuals()
{
    int i = indexOf(keys.residuals);
    if (i < 0)
        return;
    // i is positioned by the block's braces, and every later key is looked for between i and the
    // next closing brace.
    file.positionIndexValue(m_lines, i, QStringLiteral("{"), QStringLiteral("}"));
    const QString close = QStringLiteral("}");
    Functions &f = m_functions;
    f.residuals.type = valueOf(keys.type, i, close);
    f.residuals.libs = valueOf(keys.libs, i, close);
    f.residuals.writeControl = valueOf(controlKeyIn(i, close), i, close);
    f.residuals.interval = toInt(valueOf(intervalKeyIn(i, close), i, close));
    // The residuals group counts as on only when its fields list is found.
    f.residualsOn = getFields(i, f.residualFields) == 0;
}

// --- point probes ------------------------------------------------------------------

ProbeLocations FileControlDict::get_PunProbes(int id) const
{
    // Linear search by id. Because ids are renumbered to list positions, this matches the index.
    // An unknown id gives a default-built probe.
    for (const ProbeLocations &probe : m_functions.locations)
        if (probe.id == id)
            return probe;
    return ProbeLocations();
}

ProbeLocations FileControlDict::get_PunProbes_Current(QTableWidget *tableWidget)
{
    ProbeLocations probe;
    // With no table or no current row, a default probe comes back.
    const int row = tableWidget ? tableWidget->currentRow() : -1;
    if (row < 0)
        return probe;
    // The id is the table row, and the coordinates are the cell texts turned into numbers.
    probe.id = row;
    probe.x = toDouble(tableEditor.getValueItem(tableWidget->item(row, SimulationRows::ProbeX)));
    probe.y = toDouble(tableEditor.getValueItem(tableWidget->item(row, SimulationRows::ProbeY)));
    probe.z = toDouble(tableEditor.getValueItem(tableWidget->item(row, SimulationRows::ProbeZ)));
    return probe;
}

ProbeLocations FileControlDict::newItem_PunProbes(int id, int *status)
{
    ProbeLocations probe;
    probe.id = id;
    // save_PunProbes replaces the id with the list size, so the id passed in is not kept. On
    // failure the probe that was not stored is returned; on success it is the stored last entry.
    if (setStatus(status, save_PunProbes(probe)) != 0)
        return probe;
    return m_functions.locations.last();
}

ProbeLocations FileControlDict::copy_PunProbes(QTableWidget *tableWidget, int *status)
{
    setStatus(status, 0);
    // Without a current row there is nothing to copy.
    if (!tableWidget || tableWidget->currentRow() < 0)
        return ProbeLocations();
    // The copy takes the current row's coordinates and is stored as a new point at the end of the
    // list.
    ProbeLocations probe = get_PunProbes_Current(tableWidget);
    if (setStatus(status, save_PunProbes(probe)) != 0)
        return probe;
    return m_functions.locations.last();
}

int FileControlDict::save_PunProbes(const ProbeLocations &probe)
{
    ensureFileLoaded();
    // The checkpoint is taken before the change, and every exit after it passes its status through
    // settle with that checkpoint.
    const auto before = checkpoint(m_functions);
    // A probe's id is its place in the list (and its row in the table).
    ProbeLocations added = probe;
    added.id = m_functions.locations.size();
    // The point is appended before any text is built, so the full block built below already
    // contains it.
    m_functions.locations.append(added);

    // If the file has no probe list yet, a complete probes block is added to functions.
    if (!reading().lookup(probeLocationsPath()).found) {
        insertIntoFunctions(createString_Probes());
        return settle(writeLines(), m_functions, before);
    }
    QList<QStringList> points = probePoints();
    // Otherwise only the new point is appended to the file's own point words, and the other points
    // keep their text.
    points.append({MyFile::numberText(added.x), MyFile::numberText(added.y), MyFile::numberText(added.z)});
    if (writeProbePoints(points) != 0)
        return settle(1, m_functions, before);
    return settle(writeLines(), m_functions, before);
}

int FileControlDict::deleteItem_PunProbes(int index)
{
    QList<ProbeLocations> &locations = m_functions.locations;
    // An index outside the list changes nothing and counts as success.
    if (index < 0 || index >= locations.size())
        return 0;
    const auto before = checkpoint(m_functions);
    locations.removeAt(index);
    // Ids are renumbered so that each id is again the probe's index.
    for (int k = 0; k < locations.size(); ++k)
        locations[k].id = k;

    QList<QStringList> points = probePoints();
    // Removing the last point removes the whole probes block instead of leaving an empty list.
    if (locations.isEmpty() && indexOf(NameFolder_PostProcessing.probes) >= 0) {
        file.deleteFunction(m_lines, NameFolder_PostProcessing.probes, 0, QStringLiteral("{"), QStringLiteral("}"));
        return settle(writeLines(), m_functions, before);
    }
    if (index >= points.size())
        return 0;
    points.removeAt(index);
    if (writeProbePoints(points) != 0)
        return settle(1, m_functions, before);
    return settle(writeLines(), m_functions, before);
}

bool FileControlDict::checkValues_PunProbes(QTableWidget *tableWidget, VerticesStruct box)
{
    const int row = tableWidget ? tableWidget->currentRow() : -1;
    // The current row doubles as the index into locations, so the table rows must follow the list
    // order.
    if (row < 0 || row >= m_functions.locations.size())
        return false;
    ProbeLocations &probe = m_functions.locations[row];
    QTableWidgetItem *cell = tableWidget->item(row, tableWidget->currentColumn());
    switch (tableWidget->currentColumn()) {
    case SimulationRows::ProbeX:
        // Each coordinate is checked against the mesh box for its axis, and checkValues gets the
        // stored coordinate as its target.
        return tableEditor.checkValues(cell, probe.x, box.xMin, box.xMax);
    case SimulationRows::ProbeY:
        return tableEditor.checkValues(cell, probe.y, box.yMin, box.yMax);
    case SimulationRows::ProbeZ:
        return tableEditor.checkValues(cell, probe.z, box.zMin, box.zMax);
    default:
        return false;
    }
}

int FileControlDict::saveItem_PunProbes(QTableWidget *tableWidget, int row)
{
    // Re-read for every row, so each call starts from the file's latest point words.
    QList<QStringList> points = probePoints();
    if (!tableWidget || row < 0 || row >= points.size())
        return 0;
    bool edited = false;
    // Columns 0, 1 and 2 are taken as x, y and z. Only green cells are written, and each value
    // goes in as the cell text.
    for (int column = 0; column < 3 && column < points.at(row).size(); ++column) {
        QTableWidgetItem *cell = tableWidget->item(row, column);
        if (!cell || !tableEditor.isGreen(cell))
            continue;
        points[row][column] = tableEditor.getValueItem(cell);
        edited = true;
    }
    // A row with no green cell writes nothing and returns 0.
    return edited ? writeProbePoints(points) : 0;
}

void FileControlDict::setFieldsFromBoxes(Fields &flags, const QList<QCheckBox *> &boxes, bool withAlphaWater) const
{
    for (const QCheckBox *box : boxes) {
        if (!box)
            continue;
        // A partly checked box counts as ticked.
        const bool ticked = box->checkState() != Qt::Unchecked;
        const QString name = box->objectName();
        // Boxes are matched by object name. Unknown names are ignored, and the alphaWater box
        // counts only when withAlphaWater is set; the probe callers pass false.
        if (name == QLatin1String("chkFieldsU"))
            flags.U = ticked;
        else if (name == QLatin1String("chkFieldsP"))
            flags.p = ticked;
        else if (name == QLatin1String("chkFieldsK"))
            flags.k = ticked;
        else if (name == QLatin1String("chkFieldsDissipation"))
            flags.epsilon = ticked;
        else if (name == QLatin1String("chkFieldsViscosity"))
            flags.nut = ticked;
        else if (withAlphaWater && name == QLatin1String("chkFieldsAlphaWater"))
            flags.alphaWater = ticked;
    }
}

void FileControlDict::replaceFieldList(const QString &head, const QString &text)
{
    // The fields key is searched only after the head, so the list that is replaced belongs to that
    // block.
    const int headLine = indexOf(head);
    const int fieldsLine = headLine < 0 ? -1 : indexOf(keys.fields, headLine);
    if (fieldsLine < 0)
        return;
    // The old bracketed list is removed and the new text goes in at the same line, so the list
    // keeps its place in the block.
    file.deleteFunction(m_lines, keys.fields, fieldsLine, QStringLiteral("("), QStringLiteral(")"));
    insertLines(text, fieldsLine);
    // Any head other than probes counts as the line block.
    if (head == NameFolder_PostProcessing.probes)
        m_functions.probesOn = true;
    else
        m_functions.linesOn = true;
}

void FileControlDict::setFields_PunProbes(const QList<QCheckBox *> &boxes)
{
    setFieldsFromBoxes(m_functions.probeFields, boxes, false);
}

int FileControlDict::save_PunProbes(QTableWidget *tableWidget, const QList<QCheckBox *> &boxes)
{
    // Row r of the table is point r of the list.
    const int rows = tableWidget ? tableWidget->rowCount() : 0;
    // Row r writes point r. The first row that fails stops the save with 1, before any field
    // change is made.
    for (int row = 0; row < rows; ++row) {
        if (saveItem_PunProbes(tableWidget, row) != 0)
            return 1;
    }
    setFieldsFromBoxes(m_functions.probeFields, boxes, false);
    // The fields list is rewritten only when the switches change the names read, so an unchanged
    // list keeps the file's own layout.
    if (probeFieldNames() != m_functions.probeFields.names)
        replaceFieldList(NameFolder_PostProcessing.probes, createString_Probes_Fields());
    return save();
}

// --- line probes -------------------------------------------------------------------

Sets FileControlDict::get_Lines(const QString &name) const
{
    // First set with that exact name, or a default-built set when there is none.
    for (const Sets &set : m_functions.sets)
        if (set.name == name)
            return set;
    return Sets();
}

Sets FileControlDict::get_Lines_Current(QTableWidget *tableWidget)
{
    Sets set;
    const int row = tableWidget ? tableWidget->currentRow() : -1;
    if (row < 0)
        return set;
    const QTableWidgetItem *header = tableWidget->verticalHeaderItem(row);
    // The row's vertical header holds the set name.
    set.name = header ? header->text() : QString();
    const Sets stored = get_Lines(set.name);
    // The cells of a line the table cannot show say no point of it.
    if (!stored.name.isEmpty() && !lineNotShown(set.name).isEmpty())
        return stored;
    // The column index k also indexes start, so the columns LineX to LineZmin must be 0, 1 and 2,
    // the x, y and z of start.
    for (int k = SimulationRows::LineX; k <= SimulationRows::LineZmin; ++k)
        set.start[k] = toDouble(tableEditor.getValueItem(tableWidget->item(row, k)));
    // End x and y come from the stored set, not from the table; only the top z is read from the
    // LineZmax cell.
    set.end[0] = stored.end[0];
    set.end[1] = stored.end[1];
    set.end[2] = toDouble(tableEditor.getValueItem(tableWidget->item(row, SimulationRows::LineZmax)));
    set.type = stored.type;
    set.axis = stored.axis;
    set.nPoints = stored.nPoints;
    return set;
}

Sets FileControlDict::newItem_Lines(const QString &name, double zStart, double zEnd, int *status)
{
    Sets set;
    set.name = name;
    set.start[2] = zStart;
    set.end[2] = zEnd;
    // Only the start and end z and the count of 101 points are set here; type and axis are filled
    // in by save_Lines.
    set.nPoints = 101;
    // The caller gets the name the set was stored under.
    if (setStatus(status, save_Lines(set)) == 0)
        set.name = m_functions.sets.last().name;
    return set;
}

Sets FileControlDict::copy_Lines(QTableWidget *tableWidget, int *status)
{
    setStatus(status, 0);
    if (!tableWidget || tableWidget->currentRow() < 0)
        return Sets();
    Sets set = get_Lines_Current(tableWidget);
    // The name is the line prefix followed by one more than the row count, e.g. three rows give
    // the prefix plus 4. save_Lines still makes it unique.
    set.name = NameFolder_PostProcessing.line + QString::number((tableWidget ? tableWidget->rowCount() : 0) + 1);
    if (setStatus(status, save_Lines(set)) == 0)
        set.name = m_functions.sets.last().name;
    return set;
}

int FileControlDict::save_Lines(Sets set)
{
    ensureFileLoaded();
    const auto before = checkpoint(m_functions);
    QStringList taken;
    for (const Sets &existing : qAsConst(m_functions.sets))
        taken.append(existing.name);
    // Line names become result file names cut at their first "_"; a repeated
    // name would let the toolbox run only one of the twins.
    set.name = unusedName(set.name, taken);
    // Every saved set gets the type and axis this table shows, whatever the source set had.
    set.type = setType;
    set.axis = setAxis;
    // Appended before the texts are built, so a new line block built from memory includes it.
    m_functions.sets.append(set);

    // If a line block exists, only this set's text goes in before the closing bracket of sets.
    // Otherwise the whole block is built.
    if (indexOf(NameFolder_PostProcessing.line) >= 0)
        insertBefore(createString_Line_Item(set), keys.sets, QStringLiteral(")"));
    else
        insertIntoFunctions(createString_Line());
    return settle(writeLines(), m_functions, before);
}

int FileControlDict::deleteItem_Lines(const QString &name)
{
    QList<Sets> &sets = m_functions.sets;
    int index = -1;
    // Only the first set with that name is removed.
    for (int k = 0; k < sets.size() && index < 0; ++k)
        if (sets.at(k).name == name)
            index = k;
    if (index < 0)
        return 0;
    const auto before = checkpoint(m_functions);
    sets.removeAt(index);

    const int setsLine = indexOf(keys.sets);
    // The named block is looked for from the sets key onward, so a function or key of the same
    // name above it is not taken.
    bool changed =
        setsLine >= 0 && file.deleteFunction(m_lines, name, setsLine, QStringLiteral("{"), QStringLiteral("}"));
    // Removing the last set removes the whole line block.
    if (sets.isEmpty() && indexOf(NameFolder_PostProcessing.line) >= 0)
        changed = file.deleteFunction(m_lines, NameFolder_PostProcessing.line, 0, QStringLiteral("{"),
                                      QStringLiteral("}"))
                  || changed;
    // When the file text did not change, the set is still gone from memory, and nothing is
    // written.
    return changed ? settle(writeLines(), m_functions, before) : 0;
}

bool FileControlDict::checkValues_Lines(QTableWidget *tableWidget, VerticesStruct box)
{
    const int row = tableWidget ? tableWidget->currentRow() : -1;
    // The current row doubles as the index into sets.
    if (row < 0 || row >= m_functions.sets.size())
        return false;
    Sets &set = m_functions.sets[row];
    // Its cells cannot be edited; no value of theirs is taken.
    if (!lineNotShown(set.name).isEmpty())
        return true;
    const int column = tableWidget->currentColumn();
    QTableWidgetItem *cell = tableWidget->item(row, column);
    bool rejected = false;
    const auto shown = [&](int other) { return toDouble(tableEditor.getValueItem(tableWidget->item(row, other))); };
    switch (column) {
    // X and Y edits copy the start value into the end, so the line stays vertical.
    case SimulationRows::LineX:
        rejected = tableEditor.checkValues(cell, set.start[0], box.xMin, box.xMax);
        set.end[0] = set.start[0];
        return rejected;
    case SimulationRows::LineY:
        rejected = tableEditor.checkValues(cell, set.start[1], box.yMin, box.yMax);
        set.end[1] = set.start[1];
        return rejected;
    case SimulationRows::LineZmin:
        // Zmin is bounded below by the mesh box and above by the Zmax the row shows; Zmax by the
        // shown Zmin and the box top. So for a box from 0 to 10 with Zmax showing 4, Zmin must lie
        // in 0 to 4.
        return tableEditor.checkValues(cell, set.start[2], box.zMin, shown(SimulationRows::LineZmax));
    case SimulationRows::LineZmax:
        return tableEditor.checkValues(cell, set.end[2], shown(SimulationRows::LineZmin), box.zMax);
    case SimulationRows::LinePoints:
        // nPoints is limited to the range from 0 to rangeLimit.
        return tableEditor.checkValues(cell, set.nPoints, 0, rangeLimit);
    default:
        return false;
    }
}

QStringList FileControlDict::linePath(const QString &name) const
{
    // The key path of one set in the dictionary reading, used both to check and to write it.
    return {keys.functions, NameFolder_PostProcessing.line, keys.sets, name};
}

QString FileControlDict::lineNotShown(const QString &name) const
{
    return lineNotShown(reading(), name);
}

QString FileControlDict::lineNotShown(const DictionaryReading &read, const QString &name) const
{
    // Returns the first reason the table cannot show the line, or an empty string when it can. For
    // example, start ( 1 2 0 ), end ( 1 2 5 ) and nPoints 101 pass, while an end of ( 1 3 5 )
    // fails as not vertical.
    const QStringList set = linePath(name);
    const QString line = QStringLiteral("line ") + name;
    // The name is counted among the items of functions/line/sets, so a name used twice is caught
    // before any entry is read.
    if (read.itemTypes(set.mid(0, 3)).count(name) > 1)
        return line + QStringLiteral(": its name is given to more than one line");
    if (!read.entry(set).isBlock)
        return line + QStringLiteral(": OpenFOAM finds no such line in functions/line/sets");
    const auto entry = [&](const QString &key) { return read.entry(set + QStringList{key}); };
    QString type;
    entry(keys.type).single(type);
    if (type.isEmpty())
        return line + QStringLiteral(": it names no type of sampling");
    if (type != setType)
        return line + QStringLiteral(": it samples by type \"%1\", and this table shows uniform lines of nPoints "
                                     "points").arg(type);
    double start[3];
    double end[3];
    // Each of the three keys must be present and writable, in this order, before its value is
    // checked.
    for (const QString &key : {keys.start, keys.end, keys.nPoints}) {
        const DictionaryReading::Entry e = entry(key);
        const QString why = e.found ? e.whyNotWritable(key) : QStringLiteral("it has no \"%1\"").arg(key);
        if (!why.isEmpty())
            return line + QStringLiteral(": ") + why;
    }
    double points = 0;
    // nPoints must be a whole number, so 10.5 fails the floor test.
    if (!vectorOf(entry(keys.start), start) || !vectorOf(entry(keys.end), end) || !entry(keys.nPoints).number(points)
        || points != std::floor(points))
        return line + QStringLiteral(": its start, end or nPoints is not a plain point or count");
    // Equal x and y make the line vertical. A start above the end is refused, but a zero-length
    // line passes.
    if (start[0] != end[0] || start[1] != end[1] || start[2] > end[2])
        return line + QStringLiteral(": it runs from %1 to %2, and this table shows vertical lines, from Zmin up to Zmax")
                          .arg(entry(keys.start).value(), entry(keys.end).value());
    return QString();
}

void FileControlDict::saveItem_Lines(QTableWidget *tableWidget, int row)
{
    if (!tableWidget || row < 0 || row >= m_functions.sets.size())
        return;
    const QString name = m_functions.sets.at(row).name;
    // A line the table cannot show is written back as the file has it.
    if (!lineNotShown(name).isEmpty())
        return;
    // Only this line's entries, and of them only what was edited: X and Y
    // move both ends, so the line stays vertical; Zmin its start, Zmax its end.
    const QStringList set = linePath(name);
    // Writes one word of the entry only when the cell is green, with the page text turned into
    // file text by NumberText::fromPage. Each failure reason is kept, not returned.
    const auto write = [&](int column, const QString &key, int word) {
        QTableWidgetItem *cell = tableWidget->item(row, column);
        if (!tableEditor.isGreen(cell))
            return;
        const QString why = writeEntryWord(set + QStringList{key}, word, NumberText::fromPage(cell->text()));
        if (!why.isEmpty())
            m_linesNotWritten.append(why);
    };
    // Words 1, 2 and 3 are x, y and z inside "( x y z )".
    write(SimulationRows::LineX, keys.start, 1);
    write(SimulationRows::LineX, keys.end, 1);
    write(SimulationRows::LineY, keys.start, 2);
    write(SimulationRows::LineY, keys.end, 2);
    write(SimulationRows::LineZmin, keys.start, 3);
    write(SimulationRows::LineZmax, keys.end, 3);
    QTableWidgetItem *points = tableWidget->item(row, SimulationRows::LinePoints);
    if (tableEditor.isGreen(points)) {
        // nPoints is written as the whole value, from the cell text with its blanks trimmed.
        const QString why = writeEntry(set + QStringList{keys.nPoints}, points->text().trimmed());
        if (!why.isEmpty())
            m_linesNotWritten.append(why);
    }
}

void FileControlDict::setFields_Lines(const QList<QCheckBox *> &boxes)
{
    setFieldsFromBoxes(m_functions.lineFields, boxes, true);
}

int FileControlDict::save_Lines(QTableWidget *tableWidget, const QList<QCheckBox *> &boxes)
{
    // The snapshot lets the rows' writes be undone together.
    const QStringList before = m_lines;
    m_linesNotWritten.clear();
    const int rows = tableWidget ? tableWidget->rowCount() : 0;
    // Every row is tried, so the refusal can list every value that could not be written, not only
    // the first.
    for (int row = 0; row < rows; ++row)
        saveItem_Lines(tableWidget, row);
    if (!m_linesNotWritten.isEmpty()) {
        // Some of the page's values would be missing: none is written.
        m_lines = before;
        return refuseSave(QStringLiteral("edited values that cannot be written: ")
                          + m_linesNotWritten.join(QStringLiteral("; ")));
    }
    // The switches are taken from the boxes only after all rows were written.
    setFieldsFromBoxes(m_functions.lineFields, boxes, true);
    // A list that names what it named is left as the file writes it.
    if (lineFieldNames() != m_functions.lineFields.names)
        replaceFieldList(NameFolder_PostProcessing.line, createString_FieldsLine());
    return save();
}

// --- free surface --------------------------------------------------------------------

int FileControlDict::save_FreeSurfaces(bool on)
{
    // With no change of state, this is a plain save.
    if (on == m_functions.freeSurfaceOn)
        return save();
    // A failed write leaves the object as the file is: the switch and the
    // block stay in step with the disk, and a later save does not write them.
    const QStringList before = m_lines;
    if (on) {
        ensureFileLoaded();
        insertIntoFunctions(createString_FreeSurface());
    } else {
        // Switching off removes the whole freeSurface block, searched from the first line.
        file.deleteFunction(m_lines, keys.freeSurface, 0, QStringLiteral("{"), QStringLiteral("}"));
    }
    m_functions.freeSurfaceOn = on;
    // Adding uses writeLines after ensureFileLoaded; removing goes through save().
    const int status = on ? writeLines() : save();
    if (status != 0) {
        m_lines = before;
        m_functions.freeSurfaceOn = !on;
    }
    return status;
}
