#pragma once

#include <memory>
#include <mutex>

/// A value that one thread edits and any thread reads. A reader gets an immutable snapshot, so it
/// sees an edit wholly or not at all, and holds nobody up however long it reads.
template <typename Value>
class Published {
public:
    std::shared_ptr<const Value> snapshot() const
    {
        const std::scoped_lock lock(mutex_);
        return current_;
    }

    /// Applies `change` to a copy and publishes the copy.
    template <typename Change>
    void edit(Change change)
    {
        auto edited = std::make_shared<Value>(*snapshot());
        change(*edited);
        const std::scoped_lock lock(mutex_);
        current_ = std::move(edited);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Value> current_ = std::make_shared<Value>();
};
