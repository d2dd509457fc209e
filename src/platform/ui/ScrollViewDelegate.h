#pragma once

#include <memory>

namespace ui {

class ScrollView;

// Base of every protocol a view calls back through (delegates, data sources). A view holds
// these objects weakly: the token tells it the object is gone, so a delegate that forgets to
// unregister before it dies is skipped instead of called.
class WeakProtocol {
public:
    WeakProtocol() = default;
    WeakProtocol(const WeakProtocol&) {}
    WeakProtocol& operator=(const WeakProtocol&) { return *this; }
    virtual ~WeakProtocol() = default;

    std::weak_ptr<const void> lifeToken() const { return m_token; }

private:
    std::shared_ptr<const char> m_token = std::make_shared<const char>('\0');
};

// A weak reference to a protocol object: get() is nullptr once the object is destroyed.
template <class T>
class WeakProtocolRef {
public:
    WeakProtocolRef() = default;
    WeakProtocolRef(T* object) // NOLINT: implicit on purpose, it reads like a pointer
        : m_object(object)
    {
        if (object)
            m_token = object->lifeToken();
    }
    T* get() const { return m_token.expired() ? nullptr : m_object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_token;
};

// What a scroll view tells its delegate. Every method has an empty default.
class ScrollViewDelegate : public WeakProtocol {
public:
    virtual void didScroll(ScrollView&) {}
    virtual void willBeginDragging(ScrollView&) {}
    virtual void didEndDragging(ScrollView&, bool willDecelerate) { (void)willDecelerate; }
    virtual void willBeginDecelerating(ScrollView&) {}
    virtual void didEndDecelerating(ScrollView&) {}
    virtual void didEndScrollingAnimation(ScrollView&) {}
};

} // namespace ui
