#pragma once

#include <QObject>
#include <QString>

/// Depth-first search of an object tree in child order: each child is tested
/// before its own children, so the first match is the one a reader of the
/// page's widget tree meets first. (QObject::findChild tests all direct
/// children before it descends, which picks another widget when two share a name.)
namespace ObjectSearch {

template <typename T, typename Match>
T *findFirst(const QObject *parent, const Match &matches)
{
    if (!parent)
        return nullptr;
    for (QObject *child : parent->children()) {
        if (T *typed = qobject_cast<T *>(child)) {
            if (matches(typed))
                return typed;
        }
        if (T *found = findFirst<T>(child, matches))
            return found;
    }
    return nullptr;
}

template <typename T>
T *findNamed(const QObject *parent, const QString &objectName)
{
    return findFirst<T>(parent, [&objectName](const T *object) { return object->objectName() == objectName; });
}

} // namespace ObjectSearch
