#include "ClassFileText.h"

#include "SharedConstants.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString separatorRule = QStringLiteral(
    "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //");
const QString closingRule = QStringLiteral(
    "// ************************************************************************* //");
/// The report of a save that found the file already holding what it would write.
const QString TextUnchanged = QStringLiteral("Unchanged: ");

// Header values start in the 17th column, after four blanks and the padded key.
QString headerLine(const QString &key, const QString &value)
{
    return QStringLiteral("    ") + key.leftJustified(12, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

ClassFileText::ClassFileText(QObject *parent)
    : QObject(parent)
{
}

QString ClassFileText::createString_CabFile() const
{
    return QStringLiteral(
        "/*--------------------------------*- C++ -*---------------------------------*\\\n"
        "| ===========                 |                                               |\n"
        "| \\\\      /  F ield         | OpenFOAM: The Open Source CFD Toolbox         |\n"
        "|  \\\\    /   O peration     | Version:  2.1.1                               |\n"
        "|   \\\\  /    A nd           | Web:      www.OpenFOAM.org                    |\n"
        "|    \\\\/     M anipulation  |                                               |\n"
        "/*---------------------------------------------------------------------------*/\n");
}

QString ClassFileText::createString_FoamFile(const FoamFile &header) const
{
    QString text = keyFoamFile + Separator.newLine + QStringLiteral("{") + Separator.newLine;
    text += headerLine(PropNamesCabFile.version, QString::number(header.version, 'f', 1));
    text += headerLine(PropNamesCabFile.format, header.format);
    text += headerLine(PropNamesCabFile.className, header.className);
    if (header.hasLocation)
        text += headerLine(PropNamesCabFile.location, QLatin1Char('"') + header.location + QLatin1Char('"'));
    text += headerLine(PropNamesCabFile.object, header.object);
    text += QStringLiteral("}") + Separator.newLine;
    text += separatorRule + Separator.newLine + Separator.newLine;
    return text;
}

FoamFile ClassFileText::create_CabFile(double version, const QString &format, const QString &className,
                                       const QString &object, const QString &location) const
{
    FoamFile header;
    header.version = version;
    header.format = format;
    header.className = className;
    header.object = object;
    header.location = location;
    header.hasLocation = !location.isNull();
    return header;
}

FoamFile ClassFileText::setEmpty_CabFile() const
{
    return FoamFile();
}

DimensionsPatches ClassFileText::create_Dim(int mass, int length, int time) const
{
    DimensionsPatches dimensions;
    dimensions.mass = mass;
    dimensions.length = length;
    dimensions.time = time;
    return dimensions;
}

QString ClassFileText::framedText(const FoamFile &header, const QString &body) const
{
    return createString_CabFile() + createString_FoamFile(header) + body + closingRule;
}

int ClassFileText::save_File(const QString &path, const FoamFile &header, const QString &body) const
{
    // The engine's writer appends a line break to every line and never
    // replaces the file with a partial one.
    QStringList text = framedText(header, body).split(Separator.newLine);
    return file.saveFile(path, text);
}

QStringList ClassFileText::read_file(const QString &path) const
{
    return file.setFormatCleanFields(file.readFile(path));
}

int ClassFileText::indexOf_CabFile(const QStringList &lines) const
{
    return lines.indexOf(keyFoamFile);
}

FoamFile ClassFileText::load_CabFile(const QStringList &lines, int index, bool withLocation) const
{
    int i = index;
    file.positionIndexValue(lines, i, QStringLiteral("{"), QStringLiteral("}"));

    bool isNumber = false;
    double version = file.getValue(lines, PropNamesCabFile.version, i, QString()).toDouble(&isNumber);
    if (!isNumber)
        version = 0.0;
    const QString format = file.getValue(lines, PropNamesCabFile.format, i, QString());
    const QString className = file.getValue(lines, PropNamesCabFile.className, i, QString());
    const QString object = file.getValue(lines, PropNamesCabFile.object, i, QString());

    QString location;
    if (withLocation && file.indexOfValue(lines, PropNamesCabFile.location, i, QString(), QString()) >= 0)
        location = file.getValue(lines, PropNamesCabFile.location, i, QString());
    return create_CabFile(version, format, className, object, location);
}

int ClassFileText::load_Dim(DimensionsPatches &dimensions, const QStringList &lines, int index) const
{
    if (index == -1)
        return 1;
    int i = index;
    const QStringList tokens = file.getLineclear(lines, i);
    const auto exponent = [&tokens](int position) {
        return position < tokens.size() ? tokens.at(position).toInt(nullptr, 10) : 0;
    };
    dimensions.mass = exponent(1);
    dimensions.length = exponent(2);
    dimensions.time = exponent(3);
    dimensions.temperature = exponent(4);
    dimensions.quantity = exponent(5);
    dimensions.current = exponent(6);
    dimensions.luminousIntensity = exponent(7);
    return 0;
}

int ClassFileText::load_FileHeader(const QString &path, QStringList &lines, FoamFile &header, bool withLocation) const
{
    if (!QFileInfo::exists(path))
        return 1;
    lines = read_file(path);
    const int index = indexOf_CabFile(lines);
    if (index < 0)
        return -1;
    header = load_CabFile(lines, index, withLocation);
    return 0;
}

QString ClassFileText::name() const
{
    return m_name;
}

QString ClassFileText::path() const
{
    return m_path;
}

QString ClassFileText::writeError() const
{
    return m_writeError;
}

QString ClassFileText::saveReport(int status) const
{
    if (status == 0)
        return (m_lastWriteChanged ? TextMsg : TextUnchanged) + m_path + Separator.newLine;
    QString line = UserMsg.fileNotSaved + Separator.blank + m_path;
    if (!m_writeError.isEmpty())
        line += QStringLiteral(": ") + m_writeError;
    return line + Separator.newLine;
}

bool ClassFileText::isFailedReport(const QString &report)
{
    return report.isEmpty() || report.contains(UserMsg.fileNotSaved);
}

void ClassFileText::setFile(const QString &projectFolder, const QString &folder, const QString &fileName,
                            const QString &className, HeaderLocation location)
{
    m_name = fileName;
    m_path = projectFolder + SeparatorFile + folder + SeparatorFile + fileName;
    m_defaultHeader = create_CabFile(2.0, Format.ascii, className, fileName,
                                     location == HeaderLocation::Folder ? folder : QString());
    m_header = m_defaultHeader;
}

FoamFile ClassFileText::defaultHeader() const
{
    return m_defaultHeader;
}

int ClassFileText::loadHeader(bool withLocation)
{
    return load_FileHeader(m_path, m_lines, m_header, withLocation);
}

int ClassFileText::load()
{
    return loadHeader(true);
}

int ClassFileText::save()
{
    return QFileInfo::exists(m_path) ? writeLines() : createFile();
}

int ClassFileText::createFile()
{
    return createFileWith(createString_FileDefault());
}

int ClassFileText::createFileWith(const QString &body)
{
    const int written = writeWhole(body);
    if (written == 0)
        load();
    return written;
}

QString ClassFileText::createString_FileDefault() const
{
    return QString();
}

QStringList ClassFileText::defaultLines() const
{
    // What the writer and read_file make of the text: its lines, without empty ones, cleaned.
    QStringList text = framedText(m_header, createString_FileDefault()).split(Separator.newLine);
    text.removeAll(QString());
    return file.setFormatCleanFields(text);
}

void ClassFileText::readLinesIfUnread()
{
    if (m_lines.isEmpty() && QFileInfo::exists(m_path))
        m_lines = read_file(m_path);
}

int ClassFileText::writeLines()
{
    m_takeBack = nullptr;
    readLinesIfUnread();
    // Lines that say what the file says, its blank lines and tabs aside, leave
    // it alone: a save without an edit keeps the file's own layout.
    // Only a readable file can already hold them: a folder in its place reads
    // as empty, like lines never read, and must fail in the write below.
    if (QFileInfo(m_path).isFile()) {
        const QStringList clean = file.setFormatCleanFields(m_lines);
        if (clean == read_file(m_path)) {
            m_lines = clean;
            m_writeError.clear();
            m_lastWriteChanged = false;
            return 0;
        }
    }
    return file.saveFile(m_path, m_lines, &m_writeError, &m_lastWriteChanged);
}

int ClassFileText::writeWhole(const QString &body)
{
    m_takeBack = nullptr;
    QStringList text = framedText(m_header, body).split(Separator.newLine);
    return file.saveFile(m_path, text, &m_writeError, &m_lastWriteChanged);
}

bool ClassFileText::fileExists() const
{
    return QFileInfo::exists(m_path);
}

int ClassFileText::takeBack()
{
    if (!m_takeBack)
        return 0;
    const bool existed = m_takeBack();
    m_takeBack = nullptr;
    if (existed)
        return writeLines();
    QFile created(m_path);
    if (!created.exists() || created.remove())
        return 0;
    return refuseSave(created.errorString());
}

int ClassFileText::refuseSave(const QString &reason)
{
    m_writeError = reason;
    return 1;
}

void ClassFileText::insertBlock(const QString &text, int index)
{
    insertBlock(m_lines, text, index);
}

void ClassFileText::insertBlock(QStringList &target, const QString &text, int index) const
{
    file.insertFields(target, text.endsWith(Separator.newLine) ? text.chopped(Separator.newLine.size()) : text,
                      index);
}
