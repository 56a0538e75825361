#include "platform/LineCursor.h"

#include <cstring>

namespace vt {

namespace {

// The first `c` at or after `from`, or the size of the bytes.
std::size_t findByte(std::string_view bytes, std::size_t from, char c) {
    const void* at = std::memchr(bytes.data() + from, c, bytes.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data())
              : bytes.size();
}

}  // namespace

bool LineCursor::next(std::string_view& line) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) return false;
    if (!crSearched_ || cr_ < pos_) {
        cr_ = findByte(bytes_, pos_, '\r');
        crSearched_ = true;
    }
    if (!lfSearched_ || lf_ < pos_) {
        lf_ = findByte(bytes_, pos_, '\n');
        lfSearched_ = true;
    }
    const std::size_t end = cr_ < lf_ ? cr_ : lf_;
    start_ = pos_;
    line = bytes_.substr(pos_, end - pos_);
    crLf_ = end == cr_ && end + 1 < size && lf_ == end + 1;
    pos_ = end == size ? size : end + (crLf_ ? 2 : 1);
    return true;
}

}  // namespace vt
