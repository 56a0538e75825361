#pragma once

#include <QProxyStyle>

namespace vt::gui {

// The scroll bars of the Stats window: a square thumb as high as the bar, placed along
// the track by the value alone, whatever the large change. A drag across the track runs
// the whole range evenly; a click on the track beside the thumb steps by the large change.
// Drawing, hit testing and the bar's drag all take the thumb and the track from here.
class SquareThumbStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit SquareThumbStyle(QObject* parent = nullptr);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace vt::gui
