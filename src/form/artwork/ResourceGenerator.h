#pragma once

#include <QString>
#include <QStringList>

/// Draws the pictures of the resource collection into files, for the build to
/// compile them into the program.
class ResourceGenerator
{
public:
    /// The PNG files the collection file \a qrcPath lists, as written there
    /// ("Resources/new.png"). On a read error \a error gets the reason.
    static QStringList pictureFiles(const QString &qrcPath, QString *error);

    /// Draws every PNG file that \a qrcPath lists into \a outputDir, at the
    /// path the collection file gives it. Fails when a listed picture has no
    /// drawing or a drawing is not listed, so the two lists stay in step.
    /// Returns an empty string on success, else the reason.
    static QString generate(const QString &qrcPath, const QString &outputDir);
};
