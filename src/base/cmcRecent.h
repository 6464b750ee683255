// The recent-file list: most recent first, without duplicates (letter case
// ignored), at most a fixed number of paths.
#pragma once

#include <string>
#include <vector>

class cmcRecent {
public:
    explicit cmcRecent(int capacity = 10);

    // Removes every entry equal to the path, puts it first and drops what no
    // longer fits from the end.
    void AddFront(const std::string& path);
    // The same, but appends the path at the end (used while loading).
    void AddBack(const std::string& path);
    int Count() const;
    // Entry i; only its file name when it lies in the given directory (a
    // trailing separator on either side does not matter). An empty directory
    // always gives the full path; an index out of range gives an empty text.
    std::string Entry(int index, const std::string& directory) const;
    void Clear();
    int Capacity() const { return capacity_; }

private:
    void Remove(const std::string& path);
    void DropOverflow();

    int capacity_;
    std::vector<std::string> entries_;
};
