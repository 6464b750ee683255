/*
 * Implements cmcBuff over one heap block owned by storage_, with data_ pointing at the first live
 * byte inside it. capacity_ counts the bytes from data_ to the block end, so TakeFront can advance
 * data_ and lower capacity_ without copying. Reallocate replaces the block while keeping the live
 * bytes and returns data_ to the block start. Every growth goes through SetLength, which the
 * Assign and Append methods call before copying in, and bytes that become live are set to fill_.
 */
#include "clone/cmcBuff.h"

#include "base/FatalError.h"

#include <algorithm>
#include <cstring>
#include <utility>

cmcBuff::cmcBuff() {
    Clear();
}

cmcBuff::cmcBuff(const cmcBuff& other) : cmcBuff() {
    AssignBuffer(other);
}

cmcBuff& cmcBuff::operator=(const cmcBuff& other) {
    if (this != &other)
        AssignBuffer(other);
    return *this;
}

// other.Clear gives the source a fresh one-byte block, so it stays usable after the move.
cmcBuff::cmcBuff(cmcBuff&& other) noexcept
    : storage_(std::move(other.storage_)), data_(other.data_), length_(other.length_),
      capacity_(other.capacity_), fill_(other.fill_) {
    other.Clear();
}

cmcBuff& cmcBuff::operator=(cmcBuff&& other) noexcept {
    if (this != &other) {
        storage_ = std::move(other.storage_);
        data_ = other.data_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        fill_ = other.fill_;
        other.Clear();
    }
    return *this;
}

cmcBuff::~cmcBuff() = default;

// Clear is also how the constructors and moved-from buffers reach the empty state with a valid
// data_.
void cmcBuff::Clear() {
    storage_ = std::make_unique<std::uint8_t[]>(1);
    data_ = storage_.get();
    length_ = 0;
    capacity_ = 1;
    fill_ = 0;
}

// Copying from data_ rather than the block start drops any bytes already taken from the front;
// space beyond the kept bytes is set to fill_.
void cmcBuff::Reallocate(int capacity) {
    auto block = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity));
    const int keep = std::min(length_, capacity);
    if (keep > 0)
        std::memcpy(block.get(), data_, static_cast<std::size_t>(keep));
    std::memset(block.get() + keep, fill_, static_cast<std::size_t>(capacity - keep));
    storage_ = std::move(block);
    data_ = storage_.get();
    capacity_ = capacity;
}

// Example: length 100 and capacity 100, SetLength(101) reallocates to 101 + 25 = 126 bytes, so
// repeated appends reallocate less often.
int cmcBuff::SetLength(int n) {
    n = std::max(n, 0);
    if (n > capacity_)
        Reallocate(std::max(n + length_ / 4, 1));
    // Bytes that become live again after a shrink hold old contents; they
    // read as the fill byte like newly allocated space.
    if (n > length_)
        std::memset(data_ + length_, fill_, static_cast<std::size_t>(n - length_));
    length_ = n;
    return n;
}

// memmove, not memcpy, because source and destination may overlap.
void cmcBuff::Assign(const void* bytes, int n) {
    // The source may lie inside this buffer (dropping bytes from the front);
    // it then fits within the length, so SetLength neither moves nor fills it.
    SetLength(n);
    if (length_ > 0)
        std::memmove(data_, bytes, static_cast<std::size_t>(length_));
}

// Example: appending the first 10 bytes of this buffer to itself at capacity grows the block, and
// the copy then reads from data_ + 0 in the new block instead of the freed one.
void cmcBuff::Append(const void* bytes, int n) {
    if (n <= 0)
        return;
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    // A source inside this buffer is found again by its offset after growing.
    const auto address = reinterpret_cast<std::uintptr_t>(source);
    const auto begin = reinterpret_cast<std::uintptr_t>(data_);
    const bool inside = address >= begin && address < begin + static_cast<std::uintptr_t>(length_);
    const std::uintptr_t offset = inside ? address - begin : 0;
    const int start = length_;
    SetLength(length_ + n);
    // Without a reallocation the source lies below start and the destination begins at start, so
    // the regions cannot overlap.
    std::memcpy(data_ + start, inside ? data_ + offset : source, static_cast<std::size_t>(n));
}

void cmcBuff::AssignBuffer(const cmcBuff& other) {
    if (this != &other)
        Assign(other.data_, other.length_);
}

void cmcBuff::AppendBuffer(const cmcBuff& other) {
    Append(other.data_, other.length_);
}

// SetLength makes room and fills it; the last live byte is then overwritten.
void cmcBuff::AppendByte(std::uint8_t b) {
    SetLength(length_ + 1);
    data_[length_ - 1] = b;
}

void cmcBuff::AppendFill(std::uint8_t b, int n) {
    if (n <= 0)
        return;
    const int start = length_;
    SetLength(length_ + n);
    std::memset(data_ + start, b, static_cast<std::size_t>(n));
}

std::uint8_t& cmcBuff::At(int i) {
    if (i < 0 || i >= length_)
        FatalError("Out of cmcBuff element !");
    return data_[i];
}

const std::uint8_t& cmcBuff::At(int i) const {
    // Reuses the checked non-const At so both overloads share one range check.
    return const_cast<cmcBuff*>(this)->At(i);
}

// Example: after 4097 calls the gap before data_ exceeds 4096 bytes and Compact moves the live
// bytes back to a new block start.
int cmcBuff::TakeFront() {
    if (length_ <= 0)
        return -1;
    const int b = data_[0];
    ++data_;
    // capacity_ drops with data_ so it still measures the space from data_ to the block end.
    --capacity_;
    --length_;
    if (data_ - storage_.get() > kCompactAfter)
        Compact();
    return b;
}

void cmcBuff::Compact() {
    // At least one byte, so an empty buffer still has a block as Clear gives it.
    Reallocate(std::max(length_, 1));
}
