#pragma once

#include <QString>

class QIcon;
class QMainWindow;

/// The main form as text, for comparing a whole window with a golden file.
///
/// One line per object, indented by nesting: widgets and their layouts in
/// layout order (with the grid cell or form row of each item), spacers, the
/// window's actions, menus and docks. Under each object come only the
/// settings that differ from a default-constructed object of the same class,
/// so the text reads like the form's tables: texts, tooltips, shortcuts,
/// icons (by resource file name), icon sizes, fonts, style sheets, size
/// limits and policies, enabled and visible states.
namespace FormDump {

QString dump(QMainWindow *window);

/// The file name below ":/Resources/" whose picture \a icon shows ("Save.png"),
/// "none" for a null icon and "?" for a picture not in the collection.
QString iconName(const QIcon &icon);

} // namespace FormDump
