#include "Model.h"

#include "HugePages.h"

#include <limits>

Model::Model()
{
    Reset();
}

void Model::Reset()
{
    name = QString();
    triangles.clear();
    initialised = false;
    const float largest = std::numeric_limits<float>::max();
    const float lowest = std::numeric_limits<float>::lowest();
    m_xMin = largest;
    m_yMin = largest;
    m_zMin = largest;
    m_xMax = lowest;
    m_yMax = lowest;
    m_zMax = lowest;
}

void Model::SetName(const QString &text)
{
    name = text;
}

QString Model::GetName() const
{
    return name;
}

bool Model::isInitialized() const
{
    return initialised;
}

void Model::DeInitialize()
{
    initialised = false;
}

void Model::AddTriangle(STLTriangle triangle)
{
    initialised = true;
    for (int corner = 0; corner < 3; ++corner) {
        const QVector3D point = triangle.GetVertex(corner);
        if (point.x() < m_xMin)
            m_xMin = point.x();
        if (point.x() > m_xMax)
            m_xMax = point.x();
        if (point.y() < m_yMin)
            m_yMin = point.y();
        if (point.y() > m_yMax)
            m_yMax = point.y();
        if (point.z() < m_zMin)
            m_zMin = point.z();
        if (point.z() > m_zMax)
            m_zMax = point.z();
    }
    triangles.append(triangle);
}

void Model::ReserveTriangles(int count)
{
    if (count <= triangles.capacity())
        return;
    triangles.reserve(count);
    // Filled once, from start to end: huge pages spare most first-touch faults.
    HugePages::advise(triangles.data() + triangles.size(), size_t(count - triangles.size()) * sizeof(STLTriangle));
}

QVector3D Model::GetCenter() const
{
    return QVector3D((m_xMin + m_xMax) / 2.0f, (m_yMin + m_yMax) / 2.0f, (m_zMin + m_zMax) / 2.0f);
}

float Model::xMin() const { return m_xMin; }
float Model::xMax() const { return m_xMax; }
float Model::yMin() const { return m_yMin; }
float Model::yMax() const { return m_yMax; }
float Model::zMin() const { return m_zMin; }
float Model::zMax() const { return m_zMax; }
