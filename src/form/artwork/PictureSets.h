#pragma once

// The catalogue's pictures by where the application shows them; each set
// lives in its own source file.

#include "IconCanvas.h"
#include "PictureCatalogue.h"

#include <functional>

namespace PictureSets {

/// A 64 x 64 pixel icon drawn on a 64-unit canvas.
inline std::function<QImage()> icon(std::function<void(IconCanvas &)> draw)
{
    return [draw] {
        IconCanvas canvas(QSize(64, 64));
        draw(canvas);
        return canvas.finish();
    };
}

QVector<PictureEntry> commandIcons();
QVector<PictureEntry> workflowIcons();
QVector<PictureEntry> actionBarIcons();
QVector<PictureEntry> viewerIcons();
QVector<PictureEntry> logos();

} // namespace PictureSets
