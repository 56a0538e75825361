#include "BackgroundPictures.h"

#include <future>
#include <map>

namespace vt::gui {

namespace {

// The drawings started and not yet taken; only the thread of the windows touches it.
std::map<BackgroundPictures::Drawing, std::future<QImage>>& started() {
    static std::map<BackgroundPictures::Drawing, std::future<QImage>> drawings;
    return drawings;
}

}  // namespace

void BackgroundPictures::start(Drawing drawing) {
    auto& drawings = started();
    if (drawings.count(drawing) == 0)
        drawings.emplace(drawing, std::async(std::launch::async, drawing));
}

QPixmap BackgroundPictures::take(Drawing drawing) {
    auto& drawings = started();
    const auto it = drawings.find(drawing);
    if (it == drawings.end()) return QPixmap::fromImage(drawing());
    const QImage picture = it->second.get();
    drawings.erase(it);
    return QPixmap::fromImage(picture);
}

}  // namespace vt::gui
