/*
 * Sets up pointDisplacement as a vector field whose moving patch is a waveMaker, and keeps a
 * PaddleWave that is overlaid on every waveMaker entry written afterwards. setPaddleWave only
 * stores the wave, and waveMakerLinesOf applies it when entry lines are built. followWave also
 * rewrites the entries held in memory and saves the file when it exists. wavePaddledOn reads a
 * wave back from the entry as it stands, so the page can show and resend it.
 */
#include "FilePointDisplacement.h"

#include "MyFile.h"
#include "NumberText.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

FilePointDisplacement::FilePointDisplacement(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    const auto &t = LstTypePatches;
    setField(projectDir, QStringLiteral("pointDisplacement"), ClassName.pointVectorField, HeaderLocation::None,
             {t.empty, t.zeroGradient, t.fixedValue, t.waveMaker}, true);
    setInit();
}

FilePointDisplacement::FilePointDisplacement(const QString &projectDir, const QString &folder, QObject *parent)
    : FilePointDisplacement(projectDir, parent)
{
    // The delegating constructor first builds the 0.orig field with its defaults. setFile then
    // points the same name and class at \a folder.
    setFile(projectDir, folder, name(), ClassName.pointVectorField, HeaderLocation::None);
}

int FilePointDisplacement::setInit()
{
    // A displacement, yet the field carries the dimensions of a velocity.
    setInit_Field(create_Dim(0, 1, -1), 0);
    return 1;
}

QStringList FilePointDisplacement::motionTypes() const
{
    return lstMotionTypes;
}

void FilePointDisplacement::setStyle(const QString &patchName, QTreeWidgetItem *valueRow,
                                     QTreeWidgetItem *motionTypeRow, QString type) const
{
    const QStringList waveMaker = {LstTypePatches.waveMaker};
    switchRows(patchName, type, {{valueRow, waveMaker}, {motionTypeRow, waveMaker, true}});
}

QList<double> FilePointDisplacement::get_Patches_Data_Value(const QString &patchName) const
{
    return patchVector(patchName, {LstTypePatches.waveMaker});
}

QString FilePointDisplacement::get_Patches_Data_MotionType(const QString &patchName) const
{
    // An empty vector means the condition is not waveMaker, so no other condition ever yields a
    // motion type.
    if (get_Patches_Data_Value(patchName).isEmpty())
        return QString();
    return get_Patches_Data(patchName, fieldContent.patches).waveMakerMotionType;
}

void FilePointDisplacement::setPaddleWave(const PaddleWave &wave)
{
    m_wave = wave;
}

int FilePointDisplacement::followWave(const PaddleWave &wave, bool *written)
{
    // Cleared first, so every early return reports nothing written.
    if (written)
        *written = false;
    setPaddleWave(wave);
    // A page that sets nothing leaves the entries as they are.
    if (wave == PaddleWave())
        return 0;
    // Whether the file exists decides both the read below and the final save. With no file, the
    // rewritten entries stay in memory and 0 is returned.
    const bool onDisk = QFileInfo(path()).isFile();
    // The file is edited in place, so it must have been read into the object.
    if (onDisk && m_lines.isEmpty() && !textDropped() && load() != 0)
        return refuseSave(QStringLiteral("it could not be read"));
    bool changed = false;
    for (const DataPatches &record : qAsConst(fieldContent.patches)) {
        // A text let go of as read only takes no wave: its save says why.
        if (get_Patch_Type(record) == LstTypePatches.waveMaker && (textDropped() || rewriteEntry(record)))
            changed = true;
    }
    if (!changed || !onDisk)
        return 0;
    const int status = save();
    if (written)
        *written = status == 0;
    return status;
}

PaddleWave FilePointDisplacement::paddleWave() const
{
    return m_wave;
}

QString FilePointDisplacement::waveMakerPatch() const
{
    // The order of the records decides which wave maker wins when there are several.
    for (const DataPatches &record : fieldContent.patches) {
        if (get_Patch_Type(record) == LstTypePatches.waveMaker)
            return record.name;
    }
    return QString();
}

PaddleWave FilePointDisplacement::wavePaddledOn(const QString &patch) const
{
    PaddleWave wave;
    // An empty name gives a wave with every setting unset.
    if (patch.isEmpty())
        return wave;
    const DictionaryReading read = reading();
    // The path is boundaryField, then the patch, then the key. A value not read as one number
    // stays unset, so feeding the result back to followWave leaves that line as written.
    const auto number = [&](const QString &key, std::optional<double> &into) {
        double value = 0;
        if (read.lookup({keyBoundaryField, patch, key}).number(value))
            into = value;
    };
    number(QStringLiteral("waveHeight"), wave.waveHeight);
    number(QStringLiteral("wavePeriod"), wave.wavePeriod);
    number(QStringLiteral("initialDepth"), wave.initialDepth);
    number(QStringLiteral("rampTime"), wave.rampTime);
    return wave;
}

QStringList FilePointDisplacement::waveMakerLinesOf(const DataPatches &record) const
{
    // Starts from the base class's lines for the entry. Only the settings m_wave holds are
    // overlaid; an unset one keeps its line untouched.
    QStringList lines = ClassPatches::waveMakerLinesOf(record);
    const QPair<QString, std::optional<double>> settings[] = {{QStringLiteral("waveHeight"), m_wave.waveHeight},
                                                              {QStringLiteral("initialDepth"), m_wave.initialDepth},
                                                              {QStringLiteral("wavePeriod"), m_wave.wavePeriod},
                                                              {QStringLiteral("rampTime"), m_wave.rampTime}};
    for (const auto &setting : settings) {
        // Plain references: the lambda below captures key, and a structured binding cannot be captured before C++20.
        const QString &key = setting.first;
        const std::optional<double> &value = setting.second;
        if (!value)
            continue;
        const QString line = waveMakerLine(key, MyFile::numberText(*value));
        // The first word of a line is its key, however the line is laid out.
        const auto sameKey = [&key](const QString &text) {
            // The key is the first run of non-space text: "  waveHeight   0.1;" gives waveHeight.
            return text.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0) == key;
        };
        const auto found = std::find_if(lines.begin(), lines.end(), sameKey);
        // A setting that already holds the value keeps its own text ("2.0").
        double held = 0;
        // The text before the first ';', trimmed: "waveHeight 2.0; // x" gives "waveHeight 2.0",
        // from which "2.0" is read as 2. A set value of 2 then keeps the line; 2.5 replaces it.
        const QString heldText = found == lines.end() ? QString() : found->section(QLatin1Char(';'), 0, 0).trimmed();
        if (found != lines.end() && NumberText::read(heldText.section(QRegularExpression(QStringLiteral("\\s+")), 1), held)
            && held == *value)
            continue;
        // Replaced in place so the setting keeps its position; a key the entry lacks goes to its
        // end.
        if (found != lines.end())
            *found = line;
        else
            lines.append(line);
    }
    return lines;
}
