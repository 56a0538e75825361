/*
 * Splits a byte view into lines without copying. next() asks lineEndFrom for the first CR or LF
 * from the current offset, records where the line began, and steps past the line end, taking CR LF
 * as one end. The cursor holds only offsets into the caller's bytes, which must outlive it.
 */
#include "platform/LineCursor.h"

#include <cstdint>
#include <cstring>

namespace vt {

std::size_t LineCursor::lineEndFrom(std::string_view bytes, std::size_t from) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = from;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Sixteen bytes compared at a time; the first hit is the lowest marked byte.
    typedef signed char Lanes __attribute__((vector_size(16)));
    const Lanes cr = Lanes{} + '\r';
    const Lanes lf = Lanes{} + '\n';
    for (; i + 16 <= size; i += 16) {
        Lanes chunk;
        std::memcpy(&chunk, data + i, 16);
        const Lanes hit = (chunk == cr) | (chunk == lf);
        std::uint64_t halves[2];
        std::memcpy(halves, &hit, 16);
        // Each matching lane is all ones, and little-endian order puts lower bytes in lower bits,
        // so the trailing zero count over 8 is the byte index: a hit at byte 3 gives 24 zeros, so
        // 3.
        if (halves[0]) return i + static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 8;
        if (halves[1]) return i + 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 8;
    }
#endif
    // Handles the tail shorter than 16 bytes, or all the bytes when the vector path is not
    // compiled.
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n') return i;
    return size;
}

bool LineCursor::next(std::string_view& line) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) return false;
    const std::size_t end = lineEndFrom(bytes_, pos_);
    start_ = pos_;
    line = bytes_.substr(pos_, end - pos_);
    // CR LF counts only when both bytes exist, so a CR as the very last byte is a lone CR. For
    // "ab\r\ncd", end is 2, crLf_ is true and the next line starts at 4.
    crLf_ = end + 1 < size && bytes_[end] == '\r' && bytes_[end + 1] == '\n';
    // With no line end to skip, pos_ stays at size, so the next call returns false.
    pos_ = end == size ? size : end + (crLf_ ? 2 : 1);
    return true;
}

}  // namespace vt
