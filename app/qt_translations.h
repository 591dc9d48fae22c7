#pragma once

namespace varnette::app {

// Installs Qt's own Simplified Chinese translations (qtbase: the file dialogs, the text
// fields' context menus, the standard buttons), whatever the system's language, since the
// whole interface is Chinese. Once per run; a missing translation file is logged and leaves
// Qt's English.
void installQtTranslations();

} // namespace varnette::app
