#pragma once

#include <QString>

namespace vt::gui {

// A text that a menu entry shows as it stands: each "&" doubled, so that none marks a
// shortcut key (a template name, a level title).
QString menuCaption(QString text);

}  // namespace vt::gui
