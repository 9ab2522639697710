/*
 * Gathers every picture set into one list, built on first use and kept for the program's life;
 * paths() and render() both walk that list, and render() does a linear search by exact path.
 */
#include "PictureCatalogue.h"

#include "PictureSets.h"
#include "WaveTheoryDiagram.h"

const QVector<PictureEntry> &PictureCatalogue::entries()
{
    static const QVector<PictureEntry> all = [] {
        QVector<PictureEntry> list;
        list << PictureSets::commandIcons() << PictureSets::workflowIcons() << PictureSets::actionBarIcons()
             << PictureSets::viewerIcons() << PictureSets::logos();
        // The diagram sits in a subfolder, so its path carries the folder prefix.
        list << PictureEntry{QStringLiteral("Img/LeMehaute.png"), [] { return WaveTheoryDiagram::render(); }};
        return list;
    }();
    return all;
}

QStringList PictureCatalogue::paths()
{
    QStringList list;
    for (const PictureEntry &entry : entries())
        list << entry.path;
    return list;
}

QImage PictureCatalogue::render(const QString &path)
{
    for (const PictureEntry &entry : entries()) {
        if (entry.path == path)
            return entry.render();
    }
    return QImage();
}
