#include "SquareThumbStyle.h"

#include <QStyleOptionSlider>
#include <algorithm>

namespace vt::gui {

SquareThumbStyle::SquareThumbStyle(QObject* parent) {
    setParent(parent);
}

QRect SquareThumbStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl part, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar ||
        (part != SC_ScrollBarSlider && part != SC_ScrollBarAddPage && part != SC_ScrollBarSubPage))
        return QProxyStyle::subControlRect(control, option, part, widget);

    // The track between the arrows is the base style's; the thumb and the two pages on
    // either side of it are measured here, in the bar's own direction.
    const QRect track = QProxyStyle::subControlRect(control, option, SC_ScrollBarGroove, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? track.width() : track.height();
    const int side = std::min(horizontal ? bar->rect.height() : bar->rect.width(), length);
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              length - side, bar->upsideDown);
    int from = 0;
    int extent = side;
    if (part == SC_ScrollBarSubPage) {
        extent = start;
    } else if (part == SC_ScrollBarAddPage) {
        from = start + side;
        extent = length - from;
    } else {
        from = start;
    }
    const QRect logical = horizontal
                              ? QRect(track.left() + from, track.top(), extent, track.height())
                              : QRect(track.left(), track.top() + from, track.width(), extent);
    return visualRect(bar->direction, bar->rect, logical);
}

int SquareThumbStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
    // A left click on the track steps by the large change; it does not jump there.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace vt::gui
