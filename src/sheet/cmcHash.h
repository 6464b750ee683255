// Fixed-size chained hash tables keyed by exact, case-sensitive names:
// cmcHash maps names to integers, cmcHash2 maps names to selection-list tables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The items of one selection list for one category; defined by the
// selection-list index, which owns the tables that cmcHash2 points to.
struct cmcListTable;

// Bucket count used when a table is constructed with 0.
inline constexpr int kDefaultHashBuckets = 1031;

// The bucket of a name in a table of the given number of buckets (> 0).
int HashBucket(std::string_view name, int buckets);

// A fixed array of chains. Nodes own a copy of their name; inserting a name
// that is already present is a fatal internal error. Nothing is ever removed.
template <class Value> class cmcChainedHash {
public:
    struct Node {
        std::string name;
        Value value;
        std::unique_ptr<Node> next;
    };

    cmcChainedHash(const cmcChainedHash&) = delete;
    cmcChainedHash& operator=(const cmcChainedHash&) = delete;

    int BucketCount() const { return static_cast<int>(heads_.size()); }

    // The node holding the name, or nullptr.
    const Node* Find(std::string_view name) const;

protected:
    // A count of 0 (or less) gives kDefaultHashBuckets.
    explicit cmcChainedHash(int buckets);
    ~cmcChainedHash();

    void Insert(std::string_view name, Value value, const char* overlapText);

private:
    std::vector<std::unique_ptr<Node>> heads_;
};

// Names to integers: colour names, cell-type and category names.
class cmcHash final : public cmcChainedHash<int> {
public:
    explicit cmcHash(int buckets = 0) : cmcChainedHash(buckets) {}

    // Fatal ("Overlapped Hash table.") when the name is already present.
    void Insert(std::string_view name, int value);
};

// Names to selection-list tables (not owned).
class cmcHash2 final : public cmcChainedHash<cmcListTable*> {
public:
    explicit cmcHash2(int buckets = 0) : cmcChainedHash(buckets) {}

    // Fatal ("Overlapped Hash2 table.") when the name is already present.
    void Insert(std::string_view name, cmcListTable* table);
};
