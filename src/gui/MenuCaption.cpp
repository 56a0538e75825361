/*
 * Doubles every "&" so that menu entries show the text literally.
 */
#include "MenuCaption.h"

namespace vt::gui {

QString menuCaption(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace vt::gui
