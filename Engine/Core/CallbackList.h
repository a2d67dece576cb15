#pragma once
// An ordered list of callbacks. Add returns a token for removal; subscribers may also be
// removed by owner id. Removing (or adding) during Invoke is safe: removed callbacks are
// not called again, added ones run from the next Invoke. Invoking an empty list does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;
    using Token = uint64_t;

    /// Adds a callback; `owner` (any non-zero key, e.g. an instance id) allows Remove(owner).
    Token Add(Fn fn, int64_t owner = 0) {
        Token t = ++nextToken_;
        entries_.push_back(std::make_unique<Entry>(Entry{t, owner, std::move(fn), false}));
        return t;
    }
    /// Removes the callback added with this token; unknown tokens are ignored.
    void Remove(Token token) {
        RemoveIf([&](const Entry& e) { return e.token == token; });
    }
    /// Removes every callback added for this owner.
    void RemoveOwner(int64_t owner) {
        if (owner != 0) RemoveIf([&](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }
    bool Empty() const {
        for (auto& e : entries_)
            if (!e->removed) return false;
        return true;
    }
    int Count() const {
        int n = 0;
        for (auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

    /// Calls every callback in the order added.
    void Invoke(Args... args) {
        ++depth_;
        size_t n = entries_.size();  // callbacks added now wait for the next Invoke
        for (size_t i = 0; i < n; ++i) {
            // Entries are heap-held and only marked while invoking, so this one stays put
            // even if the callback adds or removes others.
            Entry& e = *entries_[i];
            if (!e.removed) e.fn(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        Token token;
        int64_t owner;
        Fn fn;
        bool removed;
    };
    template <class P>
    void RemoveIf(P pred) {
        for (auto& e : entries_)
            if (pred(*e)) e->removed = true;
        if (depth_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    Token nextToken_ = 0;
    int depth_ = 0;
};

using Action = CallbackList<>;

}  // namespace engine
