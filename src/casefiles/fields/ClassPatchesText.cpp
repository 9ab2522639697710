// The body of a field file: writer and reader.

#include "ClassPatches.h"

#include "IncludedFile.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "EntryValues.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Open = QStringLiteral("{");
const QString Close = QStringLiteral("}");
const QString NewLine = QStringLiteral("\n");
const int EntryIndent = 4;
const int LineIndent = 8;
const int KeyColumn = 16;

QString vectorText(const QList<double> &vector)
{
    return QStringLiteral("(") + MyFile::numberText(vector.value(0)) + QLatin1Char(' ')
           + MyFile::numberText(vector.value(1)) + QLatin1Char(' ') + MyFile::numberText(vector.value(2))
           + QStringLiteral(")");
}

// The key an entry line starts with (blanks and tabs alike before and after it).
QString lineKey(const QString &line)
{
    return line.simplified().section(QLatin1Char(' '), 0, 0);
}

QString withoutBlanks(const QString &line)
{
    QString text;
    for (const QChar c : line) {
        if (!c.isSpace())
            text.append(c);
    }
    return text;
}

} // namespace

// --- writer ------------------------------------------------------------------------

QString ClassPatches::keyLine(const QString &key, const QString &value, int indent) const
{
    return QString(indent, QLatin1Char(' ')) + key.leftJustified(KeyColumn) + value + EndLine;
}

QString ClassPatches::write_Patch(const Patch &content, bool vector) const
{
    QString text = write_Patches_Dimensions(content.dimensions)
                   + write_InternalField(content.internalType, content.internalValue, vector) + keyBoundaryField
                   + NewLine + Open + NewLine;
    for (const DataPatches &record : content.patches)
        text += write_Patches_Data(record);
    return text + Close + NewLine;
}

QString ClassPatches::write_Patches_Dimensions(DimensionsPatches d) const
{
    const QList<int> exponents = {d.mass, d.length, d.time, d.temperature, d.quantity, d.current,
                                  d.luminousIntensity};
    QStringList words;
    for (int exponent : exponents)
        words.append(QString::number(exponent));
    return keyLine(keyDimensions, QStringLiteral("[") + words.join(QLatin1Char(' ')) + QStringLiteral("]"), 0);
}

QString ClassPatches::write_InternalField(const QString &type, double value, bool vector) const
{
    const QString text = vector ? vectorText({value, value, value}) : MyFile::numberText(value);
    return keyLine(keyInternalField, type + QLatin1Char(' ') + text, 0);
}

QString ClassPatches::write_Patches_Data(DataPatches record) const
{
    if (record.name.isEmpty())
        return QString();
    const QString indent(EntryIndent, QLatin1Char(' '));
    QString text = indent + record.name + NewLine;
    // An entry kept from the file is written as it was read.
    if (!record.keptLines.isEmpty())
        return text + record.keptLines.join(NewLine) + NewLine;

    // The first slot that holds exactly its own name; a placeholder counts for nothing.
    QString type = LstTypePatches.empty;
    for (const TypeSlot &condition : typeSlots()) {
        if (record.*condition.slot == condition.type) {
            type = condition.type;
            break;
        }
    }
    const QString written = keyLine(keyType, type, LineIndent) + entryLines(record, type);
    return text + indent + Open + NewLine + keptInPlace(written, record.readLines) + indent + Close + NewLine;
}

QString ClassPatches::keptInPlace(const QString &written, const QStringList &readLines) const
{
    if (readLines.isEmpty())
        return written;
    QStringList fresh = written.split(NewLine, Qt::SkipEmptyParts);
    QStringList freshKeys;
    for (const QString &line : qAsConst(fresh))
        freshKeys.append(lineKey(line));
    // Keys the rows give, also when they no longer write them.
    const QStringList shown = QStringList{keyType, keyValue, keyInletValue, keyKs, keyCs} + freshKeys;
    QStringList lines;
    for (const QString &line : readLines) {
        const QString key = lineKey(line);
        if (key.isEmpty() || !shown.contains(key) || DictionaryText::isCommentLine(line)) {
            lines.append(line);
            continue;
        }
        const int at = freshKeys.indexOf(key);
        if (at < 0)
            continue;
        lines.append(fresh.takeAt(at));
        freshKeys.removeAt(at);
    }
    return (lines + fresh).join(NewLine) + NewLine;
}

QString ClassPatches::entryLines(const DataPatches &r, const QString &type) const
{
    const auto &t = LstTypePatches;
    const auto line = [this](const QString &key, const QString &value) { return keyLine(key, value, LineIndent); };
    const auto uniform = [this](double value) { return wordUniform + QLatin1Char(' ') + MyFile::numberText(value); };
    const auto uniformVector = [this](const QList<double> &vector) {
        return wordUniform + QLatin1Char(' ') + vectorText(vector);
    };
    const auto field = [this](bool on, const QString &name) { return on ? name : wordNone; };

    if (type == t.inletOutlet)
        return line(keyInletValue, uniform(r.inletOutletInletValue)) + line(keyValue, uniform(r.inletOutletValue));
    if (type == t.totalPressure) {
        const QString p0 =
            line(QStringLiteral("p0"), wordUniform + QLatin1Char(' ') + QString::number(r.totalPressureP0));
        if (r.totalPressureValue < 0)
            return p0;
        return line(QStringLiteral("U"), field(r.totalPressureU, QStringLiteral("U")))
               + line(QStringLiteral("phi"), field(r.totalPressurePhi, QStringLiteral("phi")))
               + line(QStringLiteral("rho"), field(r.totalPressureRho, QStringLiteral("rho")))
               + line(QStringLiteral("psi"), field(r.totalPressurePsi, QStringLiteral("psi")))
               + line(QStringLiteral("gamma"), QString::number(r.totalPressureGamma)) + p0
               + line(keyValue, uniform(r.totalPressureValue));
    }

    // Every other condition starts with the value its value row edits.
    const TypeSlot *condition = typeSlot(type);
    QString text;
    if (condition && condition->value)
        text = line(keyValue, uniform(r.*condition->value));
    else if (condition && condition->vector)
        text = line(keyValue, uniformVector(r.*condition->vector));
    if (type == t.nutkRoughWallFunction)
        text += line(keyKs, MyFile::numberText(r.nutkRoughWallFunctionKs))
                + line(keyCs, MyFile::numberText(r.nutkRoughWallFunctionCs));
    if (type == t.waveMaker)
        return text + line(keyMotionType, r.waveMakerMotionType) + waveMakerLinesOf(r).join(NewLine) + NewLine;
    return text;
}

QStringList ClassPatches::waveMakerLinesOf(const DataPatches &record) const
{
    if (!record.waveMakerLines.isEmpty())
        return record.waveMakerLines;
    // A new wave maker's settings, for the user to edit in the file.
    QStringList lines;
    for (const auto &[key, value] : defaultWaveMakerSettings())
        lines.append(waveMakerLine(key, value));
    return lines;
}

QList<QPair<QString, QString>> ClassPatches::defaultWaveMakerSettings()
{
    return {{QStringLiteral("x0"), QStringLiteral("(0 0 0)")},     {QStringLiteral("n"), QStringLiteral("(1 0 0)")},
            {QStringLiteral("waveHeight"), QStringLiteral("0.06")}, {QStringLiteral("initialDepth"), QStringLiteral("0.25")},
            {QStringLiteral("wavePeriod"), QStringLiteral("2.0")},  {QStringLiteral("rampTime"), QStringLiteral("2.0")},
            {QStringLiteral("wavePhase"), QStringLiteral("0")}};
}

QString ClassPatches::waveMakerLine(const QString &key, const QString &value) const
{
    return keyLine(key, value, LineIndent).chopped(NewLine.size());
}

QString ClassPatches::writeRefusal(const QByteArray &bytes) const
{
    const DictionaryReading read = DictionaryReading::read(bytes, QFileInfo(path()).absolutePath());
    for (const DictionaryReading::Entry &patch : read.entries({keyBoundaryField})) {
        if (patch.isBlock && !EntryValues::find(read, {keyBoundaryField, patch.key, keyType}).found)
            return QStringLiteral("OpenFOAM would read no type for the patch \"%1\" of the text to write").arg(patch.key);
    }
    return QString();
}

// --- reader ------------------------------------------------------------------------

int ClassPatches::load_File(const QString &path, QStringList &lines, FoamFile &header, Patch &content) const
{
    const int status = load_FileHeader(path, lines, header, false);
    if (status != 0)
        return status;
    return load_Content(lines, content);
}

int ClassPatches::load_Content(const QStringList &lines, Patch &content) const
{
    // Only the UTF-8 text is held while it is read: a field's text is the largest there is.
    const QByteArray text = [&lines] {
        return (DictionaryText::uncontinuedLines(lines).join(NewLine) + NewLine).toUtf8();
    }();
    return readContent(lines, DictionaryReading::read(text, QFileInfo(path()).absolutePath()), content);
}

int ClassPatches::readContent(const QStringList &lines, const DictionaryReading &read, Patch &content) const
{
    const int dimensions = file.indexOfValue(lines, keyDimensions, 0, QString());
    if (dimensions < 0)
        return -1;
    load_Dim(content.dimensions, lines, dimensions);
    const int internal = file.indexOfValue(lines, keyInternalField, 0, QString());
    const bool lineUnread = load_InternalField(content.internalType, content.internalValue, lines, internal);
    const int boundary = file.indexOfValue(lines, keyBoundaryField, 0, QString());
    if (boundary < 0)
        return -1;
    // The patches as OpenFOAM reads them (\a read): a patch given twice is
    // one, its entries merged; a block on one line, a pattern key, "$" all read.
    if (!read.verdict().reads) {
        // A text past the reading's bounds, shown read only: its entries as they stand.
        content.patches.clear();
        for (const Entry &entry : entries(lines, boundary)) {
            DataPatches record =
                load_Patches_Data(entryWords(lines, keyType, entry.nameLine).value(1), lines, entry.nameLine);
            record.name = entry.name;
            content.patches.append(record);
        }
        return lineUnread ? -1 : 0;
    }
    if (load_Lst_Patches_Data(content, lines, read))
        return -1;
    // "uniform $value" is no number on its line, yet one once OpenFOAM has resolved it.
    const bool resolved = lineUnread && resolveInternalField(read, content);
    return lineUnread && !resolved ? -1 : 0;
}

bool ClassPatches::resolveInternalField(const DictionaryReading &read, Patch &content) const
{
    QString type;
    double value = 0.0;
    if (!internalOfReading(read, type, value))
        return false;
    content.internalType = type;
    content.internalValue = value;
    return true;
}

bool ClassPatches::internalOfReading(const DictionaryReading &read, QString &type, double &value) const
{
    // What internalFromWords looks at lies in the value's first words: a
    // list of a value per cell is not gone through to learn that it is one.
    const DictionaryReading::Entry internal = read.entryStart({keyInternalField}, InternalWords);
    QStringList words{keyInternalField};
    for (const QString &token : internal.tokens) {
        if (token != QLatin1String("(") && token != QLatin1String(")"))
            words.append(token);
    }
    return internal.found && !internal.isBlock && !internalFromWords(words, type, value);
}

bool ClassPatches::readOnlyByItsValues(const DictionaryReading &read) const
{
    // No page shows a field given cell by cell, nor writes it.
    QString type;
    double value = 0.0;
    return !internalOfReading(read, type, value);
}

ClassPatches::EntryWords ClassPatches::wordsOf(const DictionaryReading &read, const QStringList &entry) const
{
    // The words a line of the entry would hold, its values as OpenFOAM reads them.
    return [&read, entry](const QString &key) -> QStringList {
        const DictionaryReading::Entry e = EntryValues::find(read, entry + QStringList{key});
        if (!e.found || e.isBlock)
            return {};
        QStringList line = {key};
        for (QString token : e.tokens) {
            token.remove(QLatin1Char('"'));
            if (token != QLatin1String("(") && token != QLatin1String(")") && token != QLatin1String("[")
                && token != QLatin1String("]"))
                line.append(token);
        }
        return line;
    };
}

bool ClassPatches::load_InternalField(QString &type, double &value, const QStringList &lines, int index) const
{
    if (index < 0)
        return true;
    int i = index;
    return internalFromWords(file.getLineclear(lines, i), type, value);
}

bool ClassPatches::internalFromWords(const QStringList &words, QString &type, double &value) const
{
    if (words.size() < 3)
        return true;
    type = words.at(1);
    bool number = false;
    value = words.at(2).toDouble(&number);
    // A field given cell by cell, or by a reference, is no one number.
    if (type != wordUniform || !number)
        return true;
    if (words.size() < 4)
        return false;
    // One number stands for a vector's three components, so they must agree.
    if (words.size() < 5)
        return true;
    return words.at(3).toDouble() != value || words.at(4).toDouble() != value;
}

QList<ClassPatches::Entry> ClassPatches::entries(const QStringList &lines, int index) const
{
    QList<Entry> found;
    if (index < 0 || index >= lines.size())
        return found;
    int i = index;
    file.positionIndexValue(lines, i, Open, Close);
    while (i < lines.size()) {
        const QString text = withoutBlanks(lines.at(i));
        if (text.startsWith(Close))
            break;
        const int brace = text.indexOf(Open);
        const bool opensNext = i + 1 < lines.size() && withoutBlanks(lines.at(i + 1)).startsWith(Open);
        if (text.isEmpty() || text.startsWith(KeyComment) || (brace < 0 && !opensNext)) {
            // A comment, a directive or a macro line: not an entry.
            ++i;
            continue;
        }
        const int end = file.searchIndexEndFunc(lines, i, Close);
        if (end < 0)
            break;
        const QString name = brace < 0 ? text : text.left(brace);
        if (!name.isEmpty())
            found.append({i, end, name});
        i = end + 1;
    }
    return found;
}

int ClassPatches::indexOf_Entry(const QStringList &lines, const QString &name) const
{
    return entryNameLines(lines).value(name, -1);
}

QHash<QString, int> ClassPatches::entryNameLines(const QStringList &lines) const
{
    // Only entry names count, so a patch named like a keyword of another line
    // is no match. Of a patch given twice, the last: OpenFOAM's values win there.
    const int boundary = file.indexOfValue(lines, keyBoundaryField, 0, QString());
    QHash<QString, int> found;
    for (const Entry &entry : entries(lines, boundary))
        found.insert(entry.name, entry.nameLine);
    return found;
}

int ClassPatches::takeEntry(QStringList &lines, const QString &name) const
{
    // A patch given twice is one to OpenFOAM: its new entry stands where the last one did.
    int position = -1;
    for (int at = indexOf_Entry(lines, name); at >= 0; at = indexOf_Entry(lines, name)) {
        const int end = file.searchIndexEndFunc(lines, at, Close);
        if (end < at)
            return -1;
        lines.erase(lines.begin() + at, lines.begin() + end + 1);
        position = at;
    }
    return position;
}

QStringList ClassPatches::keptBody(const QStringList &lines, int nameLine) const
{
    return nameLine < 0 ? QStringList() : DictionaryText::uncontinuedLines(entryBody(lines, nameLine));
}

QStringList ClassPatches::entryBody(const QStringList &lines, int nameLine) const
{
    int end = file.searchIndexEndFunc(lines, nameLine, Close);
    if (end < 0)
        end = lines.size() - 1;
    QStringList body;
    const QString &first = lines.at(nameLine);
    const int brace = first.indexOf(Open);
    if (brace >= 0)
        body.append(QString(EntryIndent, QLatin1Char(' ')) + first.mid(brace));
    for (int i = nameLine + 1; i <= end; ++i)
        body.append(lines.at(i));
    return body;
}

bool ClassPatches::load_Lst_Patches_Data(Patch &content, const QStringList &lines, const DictionaryReading &read) const
{
    if (!read.entryStart({keyBoundaryField}, 0).isBlock)
        return true;
    content.patches.clear();
    // The lines a save keeps are those of the entry OpenFOAM reads last.
    const QHash<QString, int> nameLines = entryNameLines(lines);
    for (const DictionaryReading::Entry &patch : read.entries({keyBoundaryField}, 0)) {
        if (!patch.isBlock)
            continue;
        // The installation's own entries (setConstraintTypes) stand for the
        // patches of a type, whatever the mesh: OpenFOAM applies them where
        // it has such patches, and they are no entry of this file to show.
        if (patch.origin == DictionaryReading::Origin::Included
            && IncludedFile::isEtcFile(QDir(QFileInfo(path()).absolutePath()).absoluteFilePath(patch.source)))
            continue;
        const QStringList entry{keyBoundaryField, patch.key};
        // An entry left open ends the list, as it ends OpenFOAM's reading.
        if (patch.origin == DictionaryReading::Origin::Written && read.blockClose(entry) < 0)
            break;
        const EntryWords words = wordsOf(read, entry);
        const int nameLine = nameLines.value(patch.key, -1);
        DataPatches record = patchRecord(words(keyType).value(1), words, lines, nameLine);
        record.name = patch.key;
        // Values copied in ("$wallBC;"), expanded or worked out: the rows show
        // what OpenFOAM reads, the entry is written back as it stands.
        const QList<DictionaryReading::Entry> values = read.entries(entry, 0);
        const bool elsewhere = std::any_of(values.cbegin(), values.cend(), [](const DictionaryReading::Entry &e) {
            return e.origin != DictionaryReading::Origin::Written;
        });
        if (elsewhere && nameLine >= 0 && record.keptLines.isEmpty()) {
            record.keptLines = DictionaryText::uncontinuedLines(entryBody(lines, nameLine));
            record.readLines.clear();
        }
        content.patches.append(record);
    }
    return false;
}

QStringList ClassPatches::entryWords(const QStringList &lines, const QString &key, int index) const
{
    int i = file.indexOfValue(lines, key, index, Close);
    if (i < 0)
        return {};
    return file.getLineclear(lines, i);
}

bool ClassPatches::readUniform(const EntryWords &words, const QString &key, double &value) const
{
    const QStringList read = words(key);
    if (read.size() < 3 || read.at(1) != wordUniform)
        return false;
    value = read.at(2).toDouble();
    return true;
}

bool ClassPatches::readUniformVector(const EntryWords &words, const QString &key, QList<double> &vector) const
{
    const QStringList read = words(key);
    if (read.size() < 5 || read.at(1) != wordUniform)
        return false;
    vector = {read.at(2).toDouble(), read.at(3).toDouble(), read.at(4).toDouble()};
    return true;
}

bool ClassPatches::readWord(const EntryWords &words, const QString &key, QString &word) const
{
    const QStringList read = words(key);
    if (read.size() < 2)
        return false;
    word = read.at(1);
    return true;
}

QStringList ClassPatches::waveMakerSettings(const QStringList &lines, int nameLine) const
{
    // No page shows them: they go back into the file as they came.
    QStringList settings;
    // The lines are told apart as the engine keeps them (a code block's lines
    // start with its opener) and written back as the file has them.
    const QStringList body = entryBody(lines, nameLine);
    const QStringList written = DictionaryText::uncontinuedLines(body);
    for (int i = 1; i + 1 < body.size(); ++i) {
        const QString word = lineKey(body.at(i));
        if (word != keyType && word != keyValue && word != keyMotionType)
            settings.append(written.at(i));
    }
    return settings;
}

DataPatches ClassPatches::load_Patches_Data(const QString &type, const QStringList &lines, int index) const
{
    return patchRecord(type, [&](const QString &key) { return entryWords(lines, key, index); }, lines, index);
}

DataPatches ClassPatches::patchRecord(const QString &type, const EntryWords &words, const QStringList &lines,
                                      int index) const
{
    DataPatches r;
    const auto &t = LstTypePatches;
    if (type == t.empty)
        return r;
    // What the rows do not show of a condition they do stays as read.
    const auto withReadLines = [&](DataPatches record) {
        if (index < 0)
            return record;
        const QStringList body = DictionaryText::uncontinuedLines(entryBody(lines, index));
        record.readLines = body.mid(1, body.size() - 2);
        return record;
    };
    if (type == t.zeroGradient) {
        load_Patch_ZeroGradient(r, type);
        return withReadLines(r);
    }
    if (type == t.slip) {
        load_Patch_Slip(r, type);
        return withReadLines(r);
    }

    using ScalarSetter = void (ClassPatches::*)(DataPatches &, const QString &, double) const;
    const QList<QPair<QString, ScalarSetter>> scalars = {
        {t.waveAlpha, &ClassPatches::load_Patch_WaveAlpha},
        {t.kqRWallFunction, &ClassPatches::load_Patch_KqRWallFunction},
        {t.epsilonWallFunction, &ClassPatches::load_Patch_EpsilonWallFunction},
        {t.omegaWallFunction, &ClassPatches::load_Patch_OmegaWallFunction},
        {t.fixedFluxPressure, &ClassPatches::load_Patch_FixedFluxPressure},
        {t.nutkWallFunction, &ClassPatches::load_Patch_NutkWallFunction},
        {t.calculated, &ClassPatches::load_Patch_Calculated}};
    using VectorSetter = void (ClassPatches::*)(DataPatches &, const QString &, double, double, double) const;
    const QList<QPair<QString, VectorSetter>> vectors = {
        {t.waveVelocity, &ClassPatches::load_Patch_WaveVelocity},
        {t.movingWallVelocity, &ClassPatches::load_Patch_MovingWallVelocity},
        {t.fixedValue, &ClassPatches::load_Patch_FixedValue},
        {t.pressureInletOutletVelocity, &ClassPatches::load_Patch_PressureInletOutlet}};

    double value = 0;
    QList<double> vector;
    for (const auto &scalar : scalars) {
        if (type == scalar.first && readUniform(words, keyValue, value)) {
            (this->*scalar.second)(r, type, value);
            return withReadLines(r);
        }
    }
    for (const auto &entry : vectors) {
        if (type == entry.first && readUniformVector(words, keyValue, vector)) {
            (this->*entry.second)(r, type, vector.at(0), vector.at(1), vector.at(2));
            return withReadLines(r);
        }
    }
    double inletValue = 0;
    if (type == t.inletOutlet && readUniform(words, keyInletValue, inletValue)
        && readUniform(words, keyValue, value)) {
        load_Patch_InletOutlet(r, type, inletValue, value);
        return withReadLines(r);
    }
    QString Ks;
    QString Cs;
    if (type == t.nutkRoughWallFunction && readUniform(words, keyValue, value)
        && readWord(words, keyKs, Ks) && readWord(words, keyCs, Cs)) {
        load_Patch_NutkRoughWallFunction(r, type, value, Ks.toDouble(), Cs.toDouble());
        return withReadLines(r);
    }
    QString motionType;
    if (type == t.waveMaker && readUniformVector(words, keyValue, vector)
        && readWord(words, keyMotionType, motionType)) {
        load_Patch_WaveMaker(r, type, vector.at(0), vector.at(1), vector.at(2), motionType);
        r.waveMakerLines = index < 0 ? QStringList() : waveMakerSettings(lines, index);
        return r;
    }
    if (type == t.totalPressure) {
        const auto on = [&](const QString &key) {
            const QStringList read = words(key);
            return !read.isEmpty() && read.value(1) != wordNone;
        };
        const QStringList gamma = words(QStringLiteral("gamma"));
        const QStringList p0 = words(QStringLiteral("p0"));
        const QStringList valueWords = words(keyValue);
        load_Patch_TotalPressure(r, type, on(QStringLiteral("U")), on(QStringLiteral("phi")),
                                 on(QStringLiteral("rho")), on(QStringLiteral("psi")),
                                 gamma.size() >= 2 ? gamma.at(1).toInt(nullptr, 10) : 0,
                                 p0.size() >= 3 ? p0.at(2).toInt(nullptr, 10) : -1,
                                 valueWords.size() >= 3 ? valueWords.at(2).toDouble() : -1);
        // Its gamma and p0 are reals the record holds as integers: the
        // entry's own text is what a save keeps.
        r.keptLines = keptBody(lines, index);
        return r;
    }

    // A type the slots cannot hold, or an entry without the values its type
    // needs: the record reads "empty" (or the foreign type) and the entry's
    // own text is kept.
    // The condition OpenFOAM reads is shown all the same, never "empty" in its place.
    if (type != t.empty)
        r.otherType = type;
    r.keptLines = keptBody(lines, index);
    return r;
}
