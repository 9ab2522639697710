/*
 * Writes a PNG for each picture file that a Qt resource list names, and checks the list and the
 * catalogue against each other. generate() reads the .png entries, strips the leading "Resources/"
 * to get the catalogue path, renders and encodes the picture, and writes it under the output
 * folder at the listed path. It stops at the first problem and returns its message; an empty
 * string means success.
 */
#include "ResourceGenerator.h"

#include "PictureCatalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QString ResourceFolder = QStringLiteral("Resources/");

QString writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return QString();
}

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QStringList ResourceGenerator::pictureFiles(const QString &qrcPath, QString *error)
{
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(qrcPath, file.errorString());
        return {};
    }
    QStringList files;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("file")) {
            const QString name = xml.readElementText().trimmed();
            // Entries without a .png ending are skipped, so other resources in the list are left
            // alone.
            if (name.endsWith(QLatin1String(".png")))
                files << name;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(qrcPath, xml.errorString());
        return {};
    }
    return files;
}

QString ResourceGenerator::generate(const QString &qrcPath, const QString &outputDir)
{
    QString error;
    const QStringList files = pictureFiles(qrcPath, &error);
    if (!error.isEmpty())
        return error;

    QSet<QString> drawings;
    for (const QString &path : PictureCatalogue::paths())
        drawings.insert(path);

    for (const QString &file : files) {
        const QString path = file.startsWith(ResourceFolder) ? file.mid(ResourceFolder.size()) : file;
        // remove() returns false both for a path with no drawing and for one already handled, so a
        // file listed twice is also reported as having no drawing.
        if (!drawings.remove(path))
            return QStringLiteral("%1 lists %2, which has no drawing").arg(qrcPath, file);
        error = writeFile(QDir(outputDir).filePath(file), encodePng(PictureCatalogue::render(path)));
        if (!error.isEmpty())
            return error;
    }
    // Drawings still in the set after every listed file are ones the list lacks; sorting keeps the
    // message in a stable order.
    if (!drawings.isEmpty()) {
        QStringList missing = drawings.values();
        missing.sort();
        return QStringLiteral("%1 does not list %2").arg(qrcPath, missing.join(QStringLiteral(", ")));
    }
    return QString();
}
