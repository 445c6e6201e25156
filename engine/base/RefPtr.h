// Ownership handles for Ref objects: RefPtr (shared), WeakRef (knows when its object is gone) and RefVector
// (a vector that holds one reference on each element).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose, retains
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// A non-owning handle that answers null once its object has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p) {  // NOLINT: implicit on purpose
        if (p_) flag_ = static_cast<Ref*>(p_)->aliveFlag();
    }
    T* get() const { return (flag_ && *flag_) ? p_ : nullptr; }
    bool expired() const { return get() == nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<bool> flag_;
};

// Binds a callback to an object: the returned function does nothing once the object is destroyed.
template <class T, class F>
auto bindWeak(T* target, F fn) {
    return [weak = WeakRef<T>(target), fn = std::move(fn)](auto&&... args) {
        if (T* t = weak.get()) fn(t, std::forward<decltype(args)>(args)...);
    };
}

template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) {
        for (T* p : items_) p->retain();
    }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            RefVector copy(o);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* p) {
        p->retain();
        items_.push_back(p);
    }
    void insert(size_t index, T* p) {
        p->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), p);
    }
    void eraseAt(size_t index) {
        T* p = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        p->release();
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* p) {
        auto it = std::find(items_.begin(), items_.end(), p);
        if (it == items_.end()) return false;
        items_.erase(it);
        p->release();
        return true;
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* p : old) p->release();
    }
    bool contains(const T* p) const { return std::find(items_.begin(), items_.end(), p) != items_.end(); }
    long indexOf(const T* p) const {
        auto it = std::find(items_.begin(), items_.end(), p);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    T* at(size_t i) const { return items_.at(i); }
    T* operator[](size_t i) const { return items_[i]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() const { return items_.begin(); }
    iterator end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }
    template <class Less>
    void stableSort(Less less) {
        std::stable_sort(items_.begin(), items_.end(), less);
    }

private:
    std::vector<T*> items_;
};

// Allocates T, runs its init(args...) and hands the new object to the autorelease pool; null when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng
