// The event manager through which the program's parts notify each other:
// listeners subscribe a callback with a context; events are posted (delivered
// in order by a pass every 10 ms), sent (delivered at once) or asked as
// queries whose listeners answer with cmcEvAns records.
#pragma once

#include "base/cmcTask.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class cmcEvMode : std::int32_t { Sent = 0, Posted = 1, Query = 2 };

// One event as a listener sees it. The arguments are wide enough to carry a
// pointer; the payload is the event's own copy.
struct cmcEvent {
    std::int32_t id = 0;
    cmcEvMode mode = cmcEvMode::Sent;
    std::intptr_t a = 0;
    std::intptr_t b = 0;
    std::vector<char> data;

    // The payload as a NUL-terminated text, or nullptr when it is none.
    const char* Text() const;
    std::size_t DataLength() const { return data.size(); }
};

// One answer to a query: a text and a number, or a copy of bytes. Answers are
// chained in the order in which they were given.
class cmcEvAns {
public:
    // The answered text, or nullptr when there is none.
    const char* Text() const { return hasText_ ? text_.c_str() : nullptr; }
    std::intptr_t Number() const { return number_; }
    const std::vector<char>& Data() const { return data_; }
    const cmcEvAns* Next() const { return next_.get(); }

private:
    friend class cmcEvMan;

    std::string text_;
    bool hasText_ = false;
    std::intptr_t number_ = 0;
    std::vector<char> data_;
    std::unique_ptr<cmcEvAns> next_;
};

// A listener: a function with the context it was subscribed with. The pair is
// the listener's identity for Subscribe and Unsubscribe.
using cmcEvCallback = void (*)(void* context, const cmcEvent& ev);

class cmcEvMan {
    // The class of a listener member function void C::OnEvent(const cmcEvent&).
    template <class> struct MemberOf;
    template <class C> struct MemberOf<void (C::*)(const cmcEvent&)> { using Class = C; };

public:
    // Starts the delivery pass on its own task, every 10 ms.
    cmcEvMan();
    // Discards queued events undelivered, removes every listener, frees the
    // answers and disposes of the task.
    ~cmcEvMan();

    cmcEvMan(const cmcEvMan&) = delete;
    cmcEvMan& operator=(const cmcEvMan&) = delete;

    // Puts the listener first; an earlier subscription of the same callback
    // and context is removed. A null callback is ignored.
    void Subscribe(cmcEvCallback callback, void* context);
    // Removes every subscription of the callback and context; a removed
    // listener is not called again, even within the delivery in progress.
    void Unsubscribe(cmcEvCallback callback, void* context);

    // Member-function listeners: Subscribe<&cuiSheet::OnEvent>(this).
    template <auto Method> void Subscribe(typename MemberOf<decltype(Method)>::Class* object);
    template <auto Method> void Unsubscribe(typename MemberOf<decltype(Method)>::Class* object);

    // Queue an event for the next delivery pass; the text is copied with its
    // terminating NUL.
    void Post(std::int32_t id, std::intptr_t a = 0, std::intptr_t b = 0);
    void PostText(std::int32_t id, std::intptr_t a, std::intptr_t b, std::string_view text);

    // Deliver at once to every listener, newest first.
    void Send(std::int32_t id, std::intptr_t a = 0, std::intptr_t b = 0);
    void SendText(std::int32_t id, std::intptr_t a, std::intptr_t b, std::string_view text);
    void SendData(std::int32_t id, const void* bytes, std::size_t length);

    // Delivers at once and returns the first answer, or nullptr. The answers
    // stay valid until the next query or the manager's destruction.
    const cmcEvAns* Query(std::int32_t id, std::intptr_t a = 0, std::intptr_t b = 0);

    // Called by a listener handling a query; outside a query they do nothing.
    void AnswerValue(const char* text, std::intptr_t number);
    void AnswerData(const void* bytes, std::size_t length);

private:
    template <auto Method> static void CallMember(void* context, const cmcEvent& ev);

    struct Listener {
        cmcEvCallback callback;
        void* context;
        bool removed;
    };
    struct QueueEntry {
        cmcEvent ev;
        bool late;
        bool delivered;
    };
    struct AnswerChain {
        std::unique_ptr<cmcEvAns> head;
        cmcEvAns* tail = nullptr;
    };

    void Enqueue(cmcEvent ev);
    void Deliver(const cmcEvent& ev);
    void DeliveryPass();
    void Append(std::unique_ptr<cmcEvAns> answer);

    std::list<Listener> listeners_;
    std::list<QueueEntry> queue_;
    // Deliveries in progress (a Send may run a nested event loop that runs a
    // pass); removed listeners are deleted only when none is.
    int delivering_ = 0;
    std::unique_ptr<cmcEvAns> answers_;
    AnswerChain* collecting_ = nullptr;
    cmcTaskPtr task_;
};

template <auto Method> void cmcEvMan::CallMember(void* context, const cmcEvent& ev) {
    using C = typename MemberOf<decltype(Method)>::Class;
    (static_cast<C*>(context)->*Method)(ev);
}

template <auto Method>
void cmcEvMan::Subscribe(typename MemberOf<decltype(Method)>::Class* object) {
    Subscribe(&CallMember<Method>, static_cast<void*>(object));
}

template <auto Method>
void cmcEvMan::Unsubscribe(typename MemberOf<decltype(Method)>::Class* object) {
    Unsubscribe(&CallMember<Method>, static_cast<void*>(object));
}
