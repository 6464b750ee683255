#include "sheet/cmcHash.h"

#include "base/FatalError.h"

#include <cstdint>
#include <utility>

int HashBucket(std::string_view name, int buckets) {
    // Each byte (signed) doubles the sum and adds a shift that halves
    // whenever the following byte is odd, starting over at half the bucket
    // count when it reaches zero. The sum wraps at 32 bits.
    const std::int32_t half = buckets / 2;
    std::int32_t shift = half;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<std::int32_t>(static_cast<std::int8_t>(name[i]));
        sum = 2 * sum + static_cast<std::uint32_t>(shift) + static_cast<std::uint32_t>(byte);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0U;
        if ((next & 1U) != 0) {
            shift >>= 1;
            if (shift == 0)
                shift = half;
        }
    }
    return static_cast<int>(sum % static_cast<std::uint32_t>(buckets));
}

template <class Value>
cmcChainedHash<Value>::cmcChainedHash(int buckets)
    : heads_(static_cast<std::size_t>(buckets > 0 ? buckets : kDefaultHashBuckets)) {}

template <class Value> cmcChainedHash<Value>::~cmcChainedHash() {
    // Unlink chains node by node so that a long chain cannot exhaust the stack.
    for (std::unique_ptr<Node>& head : heads_) {
        while (head)
            head = std::move(head->next);
    }
}

template <class Value>
const typename cmcChainedHash<Value>::Node*
cmcChainedHash<Value>::Find(std::string_view name) const {
    for (const Node* node = heads_[HashBucket(name, BucketCount())].get(); node != nullptr;
         node = node->next.get()) {
        if (node->name == name)
            return node;
    }
    return nullptr;
}

template <class Value>
void cmcChainedHash<Value>::Insert(std::string_view name, Value value, const char* overlapText) {
    if (Find(name) != nullptr)
        FatalError(overlapText);
    std::unique_ptr<Node>& head = heads_[HashBucket(name, BucketCount())];
    head = std::make_unique<Node>(Node{std::string(name), value, std::move(head)});
}

template class cmcChainedHash<int>;
template class cmcChainedHash<cmcListTable*>;

void cmcHash::Insert(std::string_view name, int value) {
    cmcChainedHash::Insert(name, value, "Overlapped Hash table.");
}

void cmcHash2::Insert(std::string_view name, cmcListTable* table) {
    cmcChainedHash::Insert(name, table, "Overlapped Hash2 table.");
}
