/*
 * Keeps system/sampleDict as plain values: three format entries, the text after each of three
 * sampled field names, and seven sampling lines, s0 to s6. setInit() fills in defaults. load()
 * overwrites them from the file's lines wherever entries are found. save() always writes the whole
 * dictionary back from the values through createString_FileDefault(). setList() gives the seven
 * lines in the order of keys.setNames, so every loop pairs line i with the name at index i.
 */
#include "FileSampleDict.h"

#include "SharedConstants.h"

namespace {

// Passed as the end text of each lookup made inside a block (the fields list or one set).
const QString blockClose = QStringLiteral("}");

// Writes the three numbers as numberText() gives them, separated by single blanks, between "( "
// and " )".
QString point(const double xyz[3])
{
    return QStringLiteral("( ") + MyFile::numberText(xyz[0]) + QLatin1Char(' ') + MyFile::numberText(xyz[1])
           + QLatin1Char(' ') + MyFile::numberText(xyz[2]) + QStringLiteral(" )");
}

} // namespace

FileSampleDict::FileSampleDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.system, QStringLiteral("sampleDict"), ClassName.dictionary,
            HeaderLocation::Folder);
    setInit();
}

// Resets the header and the three format values, then gives every sampling line its default.
// Always returns 1.
int FileSampleDict::setInit()
{
    m_header = defaultHeader();
    setFormatValue = setFormat;
    surfaceFormatValue = surfaceFormat;
    interpolationSchemeValue = interpolationScheme;
    // Each line gets type uniform, axis xyz and 1001 points, and runs straight up at its own x.
    // For s0, xs[0] = 0.25 gives start (0.25 0.4 0) and end (0.25 0.4 3), because the factory
    // takes z before y. xs has as many entries as setList() returns.
    const double xs[] = {0.25, 0.5, 0.75, 1, 2, 3, 4};
    const QList<TypeSampleDict *> all = setList();
    for (int i = 0; i < all.size(); ++i)
        *all.at(i) = create_Sets_SampleDict(typeUniform, axisXyz, xs[i], 0, 0.4, xs[i], 3, 0.4, 1001);
    return 1;
}

SetsSampleDict FileSampleDict::sets() const
{
    return setsValue;
}

// Empty for any field other than U, p_rgh and alpha1, the three that the fields list carries.
QString FileSampleDict::fieldText(const QString &field) const
{
    if (field == TypeNamesSolvers.u)
        return fieldU;
    if (field == TypeNamesSolvers.p_rgh)
        return fieldP_rgh;
    if (field == keys.alpha1)
        return fieldAlpha1;
    return QString();
}

// Pointers into setsValue in s0..s6 order, so writing through them changes the held sets. The
// order must match keys.setNames.
QList<TypeSampleDict *> FileSampleDict::setList()
{
    return {&setsValue.s0, &setsValue.s1, &setsValue.s2, &setsValue.s3,
            &setsValue.s4, &setsValue.s5, &setsValue.s6};
}

QList<const TypeSampleDict *> FileSampleDict::setList() const
{
    return {&setsValue.s0, &setsValue.s1, &setsValue.s2, &setsValue.s3,
            &setsValue.s4, &setsValue.s5, &setsValue.s6};
}

// Takes z before y for both points but stores each point as x, y, z. Callers must pass arguments
// in that order; load_Sets_Item swaps its read values to match.
TypeSampleDict FileSampleDict::create_Sets_SampleDict(const QString &type, const QString &axis, double startX,
                                                      double startZ, double startY, double endX, double endZ,
                                                      double endY, int nPoints) const
{
    TypeSampleDict set;
    set.type = type;
    set.axis = axis;
    set.start[0] = startX;
    set.start[1] = startY;
    set.start[2] = startZ;
    set.end[0] = endX;
    set.end[1] = endY;
    set.end[2] = endZ;
    set.nPoints = nPoints;
    return set;
}

// Only the body of one set, at an indent of eight blanks, with each key padded to eight characters
// so the values line up. The caller writes the set's name and braces around it.
QString FileSampleDict::createString_Sets_Item(const TypeSampleDict &set) const
{
    const QString indent = QStringLiteral("        ");
    return indent + QStringLiteral("type    ") + set.type + EndLine
           + indent + QStringLiteral("axis    ") + set.axis + EndLine
           + indent + QStringLiteral("start   ") + point(set.start) + EndLine
           + indent + QStringLiteral("end     ") + point(set.end) + EndLine
           + indent + QStringLiteral("nPoints ") + QString::number(set.nPoints) + EndLine;
}

// A text equal to the field's own name would list the field twice; it is left out.
QString FileSampleDict::fieldLine(const QString &name, const QString &text) const
{
    return QStringLiteral("   ") + name + QStringLiteral("  ") + (text == name ? QString() : text)
           + Separator.newLine;
}

// Writes the formats first, then the fields list with one line per sampled field. Last comes the
// sets list: each set as its name, an opening brace at four blanks, its body and a closing brace.
QString FileSampleDict::createString_FileDefault() const
{
    const QString newLine = Separator.newLine;
    QString body = keys.setFormat + QLatin1Char(' ') + setFormatValue + EndLine
                   + keys.surfaceFormat + QLatin1Char(' ') + surfaceFormatValue + EndLine
                   + keys.interpolationScheme + QLatin1Char(' ') + interpolationSchemeValue + EndLine
                   + QStringLiteral("// Fields to sample.") + newLine
                   + keys.fields + newLine + QStringLiteral("(") + newLine
                   + fieldLine(TypeNamesSolvers.u, fieldU)
                   + fieldLine(TypeNamesSolvers.p_rgh, fieldP_rgh)
                   + fieldLine(keys.alpha1, fieldAlpha1)
                   + QStringLiteral(")") + EndLine
                   + keys.sets + newLine + QStringLiteral("(") + newLine;
    const QList<const TypeSampleDict *> all = setList();
    // There are seven sets and seven names, so keys.setNames.at(i) is always in range.
    for (int i = 0; i < all.size(); ++i) {
        body += QStringLiteral("    ") + keys.setNames.at(i) + newLine + QStringLiteral("    {") + newLine;
        body += createString_Sets_Item(*all.at(i));
        body += QStringLiteral("    }") + newLine;
    }
    body += QStringLiteral(")") + EndLine;
    return body;
}

int FileSampleDict::save()
{
    // Always written whole from the values; the write keeps its lines.
    return writeWhole(createString_FileDefault());
}

int FileSampleDict::load()
{
    // A nonzero header status is returned unchanged and leaves every held value as it was.
    const int read = loadHeader(true);
    if (read != 0)
        return read;

    // The format entries are searched from the first line of the file with no end marker.
    setFormatValue = file.getValue(m_lines, keys.setFormat, 0, QString());
    surfaceFormatValue = file.getValue(m_lines, keys.surfaceFormat, 0, QString());
    interpolationSchemeValue = file.getValue(m_lines, keys.interpolationScheme, 0, QString());

    // The application only reads this file; a valid dictionary shaped
    // differently (other sets, no field list) must not stop a project from
    // opening, so missing parts keep their values.
    const int fieldsLine = file.indexOfValue(m_lines, keys.fields, 0, QString());
    if (fieldsLine >= 0) {
        // The field texts are searched from the fields line onward, so an entry of the same name
        // earlier in the file is not taken.
        fieldU = file.getValue(m_lines, TypeNamesSolvers.u, fieldsLine, blockClose);
        fieldP_rgh = file.getValue(m_lines, TypeNamesSolvers.p_rgh, fieldsLine, blockClose);
        fieldAlpha1 = file.getValue(m_lines, keys.alpha1, fieldsLine, blockClose);
    }
    // Without a sets entry, the seven lines keep the values they had and the load still counts as
    // read.
    if (file.indexOfValue(m_lines, keys.sets, 0, QString()) < 0)
        return 0;
    const QList<TypeSampleDict *> all = setList();
    for (int i = 0; i < all.size(); ++i) {
        // Each set is looked up by its own name from the top of the file. A set that is not found
        // keeps its current value.
        const int setLine = file.indexOfValue(m_lines, keys.setNames.at(i), 0, QString());
        if (setLine >= 0)
            *all.at(i) = load_Sets_Item(setLine);
    }
    return 0;
}

// Zeroes the point first, so a key that is not found leaves the origin. Token 0 of the key's line
// is the key itself, and tokens 1 to 3 become x, y and z. A missing token stays 0: a line read as
// start, 1, 2 gives (1, 2, 0).
void FileSampleDict::readPoint(int line, const QString &key, double xyz[3]) const
{
    int i = file.indexOfValue(m_lines, key, line, blockClose);
    xyz[0] = xyz[1] = xyz[2] = 0;
    if (i < 0)
        return;
    const QStringList tokens = file.getLineclear(m_lines, i);
    for (int c = 0; c < 3; ++c)
        xyz[c] = c + 1 < tokens.size() ? tokens.at(c + 1).toDouble() : 0;
}

// Passes start[2] before start[1] because create_Sets_SampleDict takes z before y, so a read (x,
// y, z) is stored as it stood. An nPoints text that is not a whole number gives 0.
TypeSampleDict FileSampleDict::load_Sets_Item(int line) const
{
    double start[3];
    double end[3];
    readPoint(line, keys.start, start);
    readPoint(line, keys.end, end);
    return create_Sets_SampleDict(file.getValue(m_lines, keys.type, line, blockClose),
                                  file.getValue(m_lines, keys.axis, line, blockClose), start[0], start[2], start[1],
                                  end[0], end[2], end[1],
                                  file.getValue(m_lines, keys.nPoints, line, blockClose).toInt(nullptr, 10));
}
