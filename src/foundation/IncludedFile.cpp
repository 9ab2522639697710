#include "IncludedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace IncludedFile {

QString path(const QString &name, const QString &folder, const QString &caseFolder, bool etc, const QString &etcFolder)
{
    if (etc)
        return etcFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(etcFolder).filePath(name));
    static const QRegularExpression caseTag(QStringLiteral("^<(case|system|constant)>/?"));
    const QRegularExpressionMatch tag = caseTag.match(name);
    if (tag.hasMatch()) {
        if (caseFolder.isEmpty())
            return QString();
        const QString sub = tag.captured(1) == QLatin1String("case") ? QString() : tag.captured(1);
        return QDir::cleanPath(QDir(QDir(caseFolder).filePath(sub)).filePath(name.mid(tag.capturedLength())));
    }
    // OpenFOAM sets FOAM_CASE to the case it runs in, whatever the environment says.
    static const QRegularExpression foamCase(QStringLiteral("\\$(\\{FOAM_CASE\\}|FOAM_CASE(?![A-Za-z0-9_]))"));
    QString path = name;
    if (path.contains(foamCase)) {
        if (caseFolder.isEmpty())
            return QString();
        path.replace(foamCase, caseFolder);
    }
    if (path.contains(QLatin1Char('$')) || path.startsWith(QLatin1Char('~')))
        return QString();
    if (QFileInfo(path).isAbsolute() || folder.isEmpty())
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(folder).filePath(path));
}

} // namespace IncludedFile
