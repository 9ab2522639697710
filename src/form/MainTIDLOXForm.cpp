// The form library's one source. Including the generated header here makes
// AUTOUIC run uic on MainTIDLOX.ui for this library (it only compiles .ui
// files that a source of the target includes), and compiles the header once,
// so a fault in the form shows up in this layer rather than in a panel.
#include "ui_MainTIDLOX.h"

#include <type_traits>

static_assert(std::is_base_of_v<Ui_MainTIDLOX, Ui::MainTIDLOX>,
              "the window and the panels pass the form as Ui::MainTIDLOX");
