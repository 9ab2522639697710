// Stands first on tidlox_core's include path: every header of this Qt module
// includes this one, so a core source that includes any of them stops here.
#error "tidlox_core is Qt Core and Gui only: move widget code to tidlox_widgets"
