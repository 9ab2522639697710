#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

/// One picture of the resource collection: its path below the collection's
/// "Resources" folder ("new.png", "Img/LeMehaute.png") and how to draw it.
struct PictureEntry
{
    QString path;
    std::function<QImage()> render;
};

/// Every picture the resource generator draws.
class PictureCatalogue
{
public:
    static const QVector<PictureEntry> &entries();
    static QStringList paths();
    /// The drawn picture, or a null image when \a path is not in the catalogue.
    static QImage render(const QString &path);
};
