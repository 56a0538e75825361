#pragma once

#include <QImage>
#include <QPixmap>

namespace vt::gui {

// The windows' pictures that never change, drawn on worker threads while the windows
// load, so that each is ready when its window asks for it. A picture asked for without
// a drawing started is drawn there and then.
class BackgroundPictures {
public:
    using Drawing = QImage (*)();

    // Starts drawing a picture on a worker thread; nothing when it is already started.
    static void start(Drawing drawing);
    // The picture: the started drawing's, waited for, or one drawn now.
    static QPixmap take(Drawing drawing);
};

}  // namespace vt::gui
