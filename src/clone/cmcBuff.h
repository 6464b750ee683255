// A growable byte buffer: the serial port's output queue, the protocol
// driver's receive, frame and echo buffers, and a plain byte container.
// Taking bytes from the front only moves a pointer; the block is compacted
// once more than 4096 bytes have been taken.
#pragma once

#include <cstdint>
#include <memory>

class cmcBuff {
public:
    // An empty buffer still owns a one-byte block.
    cmcBuff();
    // Copies the live bytes.
    cmcBuff(const cmcBuff& other);
    cmcBuff& operator=(const cmcBuff& other);
    // Moves the block; the source is left empty.
    cmcBuff(cmcBuff&& other) noexcept;
    cmcBuff& operator=(cmcBuff&& other) noexcept;
    ~cmcBuff();

    // Frees the block and starts again with an empty one-byte block.
    void Clear();
    int Length() const { return length_; }
    int Capacity() const { return capacity_; }
    std::uint8_t* Data() { return data_; }
    const std::uint8_t* Data() const { return data_; }
    // The live bytes as a range (for std::span and range-for).
    const std::uint8_t* begin() const { return data_; }
    const std::uint8_t* end() const { return data_ + length_; }

    // Sets the length to n (negative counts as 0). Growing beyond the
    // capacity reallocates to n + old length / 4; bytes that become live
    // are the fill byte (0). Shrinking keeps the capacity. Returns the length.
    int SetLength(int n);
    void Assign(const void* bytes, int n);
    void Append(const void* bytes, int n);
    void AssignBuffer(const cmcBuff& other);
    void AppendBuffer(const cmcBuff& other);
    void AppendByte(std::uint8_t b);
    // Appends n copies of b.
    void AppendFill(std::uint8_t b, int n);

    // Byte i; an index outside the live bytes is a fatal internal error.
    std::uint8_t& At(int i);
    const std::uint8_t& At(int i) const;

    // Removes and returns the first byte (0 to 255); -1 when empty.
    int TakeFront();
    // Reallocates to exactly the live bytes (at least one byte).
    void Compact();

private:
    static constexpr int kCompactAfter = 4096;
    void Reallocate(int capacity);

    std::unique_ptr<std::uint8_t[]> storage_;
    std::uint8_t* data_ = nullptr;
    int length_ = 0;
    int capacity_ = 0;
    std::uint8_t fill_ = 0;
};
