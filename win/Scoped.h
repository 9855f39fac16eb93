#pragma once
// Scoped owners for the Win32 and COM resources the add-in touches: one
// template, one alias per handle type. Nothing outside these types (and the
// objects' own reference counting) calls AddRef, Release or a Close function.
#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace win {

// The value that means "nothing held": zero for most handles, INVALID_HANDLE_VALUE for files.
struct ZeroIsInvalid {
    template <typename T>
    static T Value() {
        return T();
    }
};
struct MinusOneIsInvalid {
    template <typename T>
    static T Value() {
        return reinterpret_cast<T>(static_cast<INT_PTR>(-1));
    }
};

template <typename T, typename Closer, typename InvalidTraits = ZeroIsInvalid>
class Unique {
    static T Invalid() { return InvalidTraits::template Value<T>(); }

public:
    Unique() = default;
    explicit Unique(T value) : m_value(value) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : m_value(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    T get() const { return m_value; }
    explicit operator bool() const { return m_value != Invalid(); }
    T release() { return std::exchange(m_value, Invalid()); }
    void reset(T value = Invalid()) {
        T old = std::exchange(m_value, value);
        if (old != Invalid()) Closer()(old);
    }
    // Releases the old value and returns the address for an out-parameter.
    T* put() {
        reset();
        return &m_value;
    }

private:
    T m_value = Invalid();
};

struct CloseKey {
    void operator()(HKEY h) const { ::RegCloseKey(h); }
};
struct CloseHandle_ {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
struct DestroyMenu_ {
    void operator()(HMENU h) const { ::DestroyMenu(h); }
};
struct DestroyWindow_ {
    void operator()(HWND h) const { ::DestroyWindow(h); }
};
struct FreeLibrary_ {
    void operator()(HMODULE h) const { ::FreeLibrary(h); }
};
struct FreeString {
    void operator()(BSTR s) const { ::SysFreeString(s); }
};

using UniqueHkey = Unique<HKEY, CloseKey>;
using UniqueHandle = Unique<HANDLE, CloseHandle_>;
using UniqueFile = Unique<HANDLE, CloseHandle_, MinusOneIsInvalid>;
using UniqueHmenu = Unique<HMENU, DestroyMenu_>;
using UniqueHwnd = Unique<HWND, DestroyWindow_>;
using UniqueHmodule = Unique<HMODULE, FreeLibrary_>;
using UniqueBstr = Unique<BSTR, FreeString>;

// A VARIANT that is cleared when it goes out of scope.
class UniqueVariant : public VARIANT {
public:
    UniqueVariant() { ::VariantInit(this); }
    ~UniqueVariant() { ::VariantClear(this); }
    UniqueVariant(const UniqueVariant&) = delete;
    UniqueVariant& operator=(const UniqueVariant&) = delete;
    VARIANT* put() {
        ::VariantClear(this);
        return this;
    }
};

// A counted COM reference.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }

    // Adopts a reference the caller already owns.
    static ComPtr Attach(T* p) {
        ComPtr c;
        c.m_p = p;
        return c;
    }
    T* Detach() { return std::exchange(m_p, nullptr); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() {
        if (T* old = std::exchange(m_p, nullptr)) old->Release();
    }
    T** put() {
        reset();
        return &m_p;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void swap(ComPtr& other) noexcept { std::swap(m_p, other.m_p); }

    template <typename U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const {
        if (!m_p) return E_POINTER;
        return m_p->QueryInterface(iid, out.put_void());
    }

    // Hands a new reference to an out-parameter.
    HRESULT CopyTo(T** out) const {
        if (!out) return E_POINTER;
        *out = m_p;
        if (m_p) m_p->AddRef();
        return S_OK;
    }

private:
    T* m_p = nullptr;
};

}  // namespace win
