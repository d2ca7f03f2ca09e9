// Registering the icon resources of the static library.
#include "app/shell/icon_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the resource's initialiser in the namespace it is used in, which must
// be the global one.
static void RegisterIcons() { Q_INIT_RESOURCE(icons); }

namespace lumiframe::app {

void LoadIconResources() { RegisterIcons(); }

}  // namespace lumiframe::app
