// Compiled like a tidlox_core source by the test tidlox_core_refuses_widgets,
// which expects the guard's error: a widget include must not build in core.
#include <QtWidgets/QWidget>
