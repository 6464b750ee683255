// The generic record clipboard: takes a run of consecutive records of one
// kind out of the EEPROM image and writes them back at another index. The
// derived clipboard decides what an entry holds and how it is read and
// written.
#pragma once

class cmcEeprom;

class cmcClipCh {
public:
    cmcClipCh() = default;
    virtual ~cmcClipCh() = default;
    cmcClipCh(const cmcClipCh&) = delete;
    cmcClipCh& operator=(const cmcClipCh&) = delete;

    // Frees every entry; the clipboard becomes empty (kind 0).
    void Clear();

    // Clears, then takes count records of the kind starting at first. A
    // count below 1 leaves the clipboard empty.
    void Copy(const cmcEeprom& image, int kind, int first, int count);

    // True when the clipboard holds records of exactly that kind.
    bool Accepts(int kind) const;

    // When the clipboard accepts the kind, writes entry i at first + i for
    // every i below both its own count and the count asked for. Returns the
    // number of records written.
    int Paste(cmcEeprom& image, int kind, int first, int count);

    int Kind() const { return kind_; }
    int FirstIndex() const { return first_; }
    int Count() const { return count_; }
    bool Pasting() const { return pasting_; }

protected:
    // Makes room for count entries, dropping the old ones.
    virtual void ResetEntries(int count) = 0;
    // Reads the record of the kind at index into the entry.
    virtual void CopyOne(const cmcEeprom& image, int kind, int index, int entry) = 0;
    // Writes the entry as the record of the kind at index.
    virtual void PasteOne(cmcEeprom& image, int kind, int index, int entry) = 0;

private:
    int kind_ = 0;
    int first_ = 0;
    int count_ = 0;
    bool pasting_ = false;
};
