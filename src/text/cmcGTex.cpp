/*
 * Looks up keyed entries in an overlay, where a line "#key" starts an entry and the lines after it
 * are its values. The index grows lazily: Find searches the records found so far, then has
 * IndexStep scan one more line at a time until the key appears, the end mark is met or the lines
 * run out. GetLine reads forward through ReadLine from a per-record cache of the next line, while
 * GetEntry reads source lines directly.
 */
#include "text/cmcGTex.h"

#include "base/FatalError.h"

#include <algorithm>
#include <cstring>

namespace {

// A line longer than this is cut; the buffer holds it plus line feed and NUL.
constexpr std::size_t kMaxLineChars = 8191;

constexpr std::string_view kEndMark = "End_Of_Ovl";

// Records found at this list position or later move to the head.
constexpr int kMoveToFrontPosition = 11;

} // namespace

bool cmcGTex::SetSource(const OverlaySource* source) {
    if (source_)
        return false;
    source_ = source;
    return true;
}

void cmcGTex::Reset() {
    index_.clear();
    source_ = nullptr;
    open_ = false;
    position_ = 0;
    scanPosition_ = 0;
    moreToScan_ = true;
}

// Reads the line at the current position the way the fixed line buffer does:
// cut to 8191 characters, with a line feed only when the whole line fitted.
bool cmcGTex::ReadLine(std::string& line) {
    if (!open_ || position_ >= source_->count)
        return false;
    const char* text = source_->lines[position_];
    const std::size_t length = std::strlen(text);
    line.assign(text, length < kMaxLineChars ? length : kMaxLineChars);
    if (length <= kMaxLineChars)
        line += '\n';
    ++position_;
    return true;
}

void cmcGTex::IndexStep() {
    if (!moreToScan_)
        return;
    if (!open_) {
        if (!source_) {
            moreToScan_ = false;
            return;
        }
        open_ = true;
        position_ = 0;
    }
    position_ = scanPosition_;
    std::string line;
    if (!ReadLine(line)) {
        moreToScan_ = false;
        return;
    }
    // A lone "#" line is not a key. The end mark is recorded like any key but stops further
    // scanning. A record's value position and cache both start at the line after its key.
    if (line.size() >= 2 && line[0] == '#' && line[1] != '\n') {
        std::string key = line.substr(1);
        if (key.back() == '\n')
            key.pop_back();
        if (key == kEndMark)
            moreToScan_ = false;
        index_.push_back(KeyRecord{std::move(key), position_, 0, position_});
    }
    scanPosition_ = position_;
}

cmcGTex::KeyRecord* cmcGTex::Find(std::string_view key) {
    int listPosition = 0;
    for (auto it = index_.begin(); it != index_.end(); ++it, ++listPosition) {
        if (it->key != key)
            continue;
        // Splicing within a std::list keeps the iterator, and so the returned pointer, valid.
        if (listPosition >= kMoveToFrontPosition)
            index_.splice(index_.begin(), index_, it);
        return &*it;
    }
    while (moreToScan_) {
        const std::size_t before = index_.size();
        IndexStep();
        // Only a newly appended record can match, since every earlier record was already compared.
        if (index_.size() != before && index_.back().key == key)
            return &index_.back();
    }
    return nullptr;
}

void cmcGTex::NotFound(std::string_view key) {
    FatalError("GTEX Error !\nThe index '" + std::string(key) + "' was not found.");
}

std::string cmcGTex::GetLine(std::string_view key, int n) {
    KeyRecord* record = Find(key);
    if (!record || !open_ || n < 0)
        NotFound(key);
    int lineNumber = record->cachedLine;
    position_ = record->cachedPosition;
    if (n < lineNumber) {
        lineNumber = 0;
        position_ = record->valuePosition;
    }
    std::string line;
    for (;; ++lineNumber) {
        if (!ReadLine(line))
            NotFound(key);
        if (lineNumber == n)
            break;
    }
    record->cachedLine = n + 1;
    record->cachedPosition = position_;
    // A line cut at the length limit has no line feed and is returned whole.
    const std::size_t feed = line.find('\n');
    if (feed != std::string::npos)
        line.resize(feed);
    return line;
}

std::string cmcGTex::GetEntry(std::string_view key) {
    std::string entry;
    KeyRecord* record = Find(key);
    if (!record || !open_)
        NotFound(key);
    // Reading stops at the next line starting with '#' or at the end of the overlay; a key
    // followed directly by a '#' line gives an empty entry.
    for (std::size_t at = record->valuePosition; at < source_->count; ++at) {
        const char* text = source_->lines[at];
        if (text[0] == '#')
            break;
        if (at != record->valuePosition)
            entry += '\n';
        entry.append(text, std::min(std::strlen(text), kMaxLineChars));
    }
    return entry;
}
