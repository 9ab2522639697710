#pragma once

#include <QString>

// A closed box surface as ASCII STL, from (x0 y0 z0) to (x1 y1 z1), every
// facet facing outwards.
inline QString boxStl(double x0, double y0, double z0, double x1, double y1, double z1)
{
    const double p[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
    QString text = QStringLiteral("solid box\n");
    for (const auto &face : faces) {
        text += QStringLiteral("  facet normal 0 0 0\n    outer loop\n");
        for (int corner : face)
            text += QStringLiteral("      vertex %1 %2 %3\n").arg(p[corner][0]).arg(p[corner][1]).arg(p[corner][2]);
        text += QStringLiteral("    endloop\n  endfacet\n");
    }
    return text + QStringLiteral("endsolid box\n");
}
