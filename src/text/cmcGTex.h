// Keyed text overlay store: finds entries of a compiled-in overlay by key,
// indexing the overlay lazily, and returns single value lines or whole entries.
#pragma once

#include "text/OverlaySource.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

class cmcGTex {
public:
    cmcGTex() = default;
    virtual ~cmcGTex() = default;
    cmcGTex(const cmcGTex&) = delete;
    cmcGTex& operator=(const cmcGTex&) = delete;

    // Gives the store its overlay; false (and the old source kept) when it
    // already has one.
    bool SetSource(const OverlaySource* source);

    // Value line n (from 0) of the entry; past the entry's end, whatever line
    // of the overlay lies there. A missing key is fatal.
    std::string GetLine(std::string_view key, int n);
    std::string GetText(std::string_view key) { return GetLine(key, 0); }

    // All value lines up to the next line that begins with "#", joined with
    // line feeds.
    std::string GetEntry(std::string_view key);

    // Back to the empty state without a source.
    void Reset();

private:
    struct KeyRecord {
        std::string key;
        std::size_t valuePosition;
        int cachedLine;
        std::size_t cachedPosition;
    };

    bool ReadLine(std::string& line);
    void IndexStep();
    KeyRecord* Find(std::string_view key);
    [[noreturn]] static void NotFound(std::string_view key);

    const OverlaySource* source_ = nullptr;
    bool open_ = false;
    std::size_t position_ = 0;
    std::size_t scanPosition_ = 0;
    bool moreToScan_ = true;
    std::list<KeyRecord> index_;
};

// The help-topic overlay's store; it behaves exactly like the main store.
class cmcHelpGTex final : public cmcGTex {};
