/*
 * Delivers numbered events to callback and context pairs. Send, SendText, SendData and Query call
 * every live listener at once; Post and PostText queue the event for a delivery pass that the
 * owned task runs every 10 ms. Listeners see all events and choose by id. During a Query,
 * AnswerValue and AnswerData append to the chain collecting_ points at, which Query hands back.
 * Unsubscribe only marks an entry and passes erase marked entries later, so the list stays
 * walkable while callbacks change it.
 */
#include "base/cmcEvMan.h"

#include <utility>

namespace {

// Posted events are delivered by the first pass after they are queued, one period apart.
constexpr int kDeliveryPeriodMs = 10;

std::vector<char> TextPayload(std::string_view text) {
    std::vector<char> data(text.begin(), text.end());
    // The terminating NUL is what lets Text() hand the payload out as a C string.
    data.push_back('\0');
    return data;
}

// Keeps a counter raised for the duration of a scope, also when a listener
// leaves by an exception.
class CountedScope {
public:
    explicit CountedScope(int& counter) : counter_(counter) { ++counter_; }
    ~CountedScope() { --counter_; }
    CountedScope(const CountedScope&) = delete;
    CountedScope& operator=(const CountedScope&) = delete;

private:
    int& counter_;
};

} // namespace

const char* cmcEvent::Text() const {
    // Payloads from SendData that lack a final NUL, and empty ones, give nullptr.
    return !data.empty() && data.back() == '\0' ? data.data() : nullptr;
}

cmcEvMan::cmcEvMan() : task_(cmcTask::Create()) {
    task_->SetCallback([this](cmcTask&) { DeliveryPass(); });
    task_->SetPeriod(kDeliveryPeriodMs);
}

cmcEvMan::~cmcEvMan() = default;

void cmcEvMan::Subscribe(cmcEvCallback callback, void* context) {
    if (!callback)
        return;
    // Subscribing a pair again marks the old entry removed, so the pair is called once per
    // delivery, now first.
    Unsubscribe(callback, context);
    listeners_.push_front(Listener{callback, context, false});
}

void cmcEvMan::Unsubscribe(cmcEvCallback callback, void* context) {
    for (Listener& listener : listeners_) {
        if (listener.callback == callback && listener.context == context)
            listener.removed = true;
    }
}

void cmcEvMan::Post(std::int32_t id, std::intptr_t a, std::intptr_t b) {
    Enqueue(cmcEvent{id, cmcEvMode::Posted, a, b, {}});
}

void cmcEvMan::PostText(std::int32_t id, std::intptr_t a, std::intptr_t b, std::string_view text) {
    Enqueue(cmcEvent{id, cmcEvMode::Posted, a, b, TextPayload(text)});
}

void cmcEvMan::Send(std::int32_t id, std::intptr_t a, std::intptr_t b) {
    Deliver(cmcEvent{id, cmcEvMode::Sent, a, b, {}});
}

void cmcEvMan::SendText(std::int32_t id, std::intptr_t a, std::intptr_t b, std::string_view text) {
    Deliver(cmcEvent{id, cmcEvMode::Sent, a, b, TextPayload(text)});
}

void cmcEvMan::SendData(std::int32_t id, const void* bytes, std::size_t length) {
    const char* begin = static_cast<const char*>(bytes);
    Deliver(cmcEvent{id, cmcEvMode::Sent, 0, 0,
                     length ? std::vector<char>(begin, begin + length) : std::vector<char>()});
}

const cmcEvAns* cmcEvMan::Query(std::int32_t id, std::intptr_t a, std::intptr_t b) {
    // The previous query's chain is freed here, so a pointer returned earlier is invalid from this
    // call on.
    answers_.reset();
    // A query asked by a listener of another query collects its own answers
    // and leaves the outer chain alone.
    AnswerChain chain;
    AnswerChain* const outer = std::exchange(collecting_, &chain);
    // Restoring in a destructor puts the outer chain back even when a listener throws.
    struct Restore {
        AnswerChain*& collecting;
        AnswerChain* outer;
        ~Restore() { collecting = outer; }
    } restore{collecting_, outer};
    Deliver(cmcEvent{id, cmcEvMode::Query, a, b, {}});
    answers_ = std::move(chain.head);
    return answers_.get();
}

void cmcEvMan::AnswerValue(const char* text, std::intptr_t number) {
    auto answer = std::make_unique<cmcEvAns>();
    if (text) {
        answer->text_ = text;
        answer->hasText_ = true;
    }
    answer->number_ = number;
    Append(std::move(answer));
}

void cmcEvMan::AnswerData(const void* bytes, std::size_t length) {
    auto answer = std::make_unique<cmcEvAns>();
    if (length) {
        const char* begin = static_cast<const char*>(bytes);
        answer->data_.assign(begin, begin + length);
    }
    Append(std::move(answer));
}

void cmcEvMan::Append(std::unique_ptr<cmcEvAns> answer) {
    // An answer given outside any query is dropped.
    if (!collecting_)
        return;
    cmcEvAns* const added = answer.get();
    if (collecting_->tail)
        collecting_->tail->next_ = std::move(answer);
    else
        collecting_->head = std::move(answer);
    collecting_->tail = added;
}

void cmcEvMan::Enqueue(cmcEvent ev) {
    // The late mark keeps an event posted during a pass for the next one; the
    // start of every pass clears it.
    queue_.push_back(QueueEntry{std::move(ev), true, false});
}

void cmcEvMan::Deliver(const cmcEvent& ev) {
    CountedScope scope(delivering_);
    // Listeners subscribed meanwhile go to the front and are not reached by
    // this walk; removed ones stay in the list until no delivery runs.
    for (const Listener& listener : listeners_) {
        if (!listener.removed)
            listener.callback(listener.context, ev);
    }
}

void cmcEvMan::DeliveryPass() {
    // Marks left from the previous pass are cleared before the walk, so only events enqueued
    // during this walk are skipped.
    for (QueueEntry& entry : queue_)
        entry.late = false;
    for (QueueEntry& entry : queue_) {
        if (entry.delivered || entry.late)
            continue;
        Deliver(entry.ev);
        entry.delivered = true;
    }
    queue_.remove_if([](const QueueEntry& entry) { return entry.delivered; });
    // Erasing entries while a Send further up the stack still walks the list would break that
    // walk, so removal waits until no delivery runs.
    if (delivering_ == 0)
        listeners_.remove_if([](const Listener& listener) { return listener.removed; });
}
