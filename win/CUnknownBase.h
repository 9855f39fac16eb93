#pragma once
// IUnknown for the COM objects of the add-in and the IDE stand-in: an atomic
// reference count, the object deleted with its last reference, and
// QueryInterface answering IUnknown, and each interface that
// AnswersInterface accepts, with the one Interface pointer. ModuleLock is
// taken in the constructor and given back in the destructor, after the
// derived object's members are gone: for the add-in's objects it is the
// server lock count that keeps the DLL loaded while they live.
#include <windows.h>
#include <unknwn.h>

#include <atomic>

namespace win {

// For objects that keep no module loaded.
struct NoModuleLock {
    static void Lock() {}
    static void Unlock() {}
};

template <typename Interface, typename ModuleLock = NoModuleLock>
class CUnknownBase : public Interface {
public:
    CUnknownBase(const CUnknownBase&) = delete;
    CUnknownBase& operator=(const CUnknownBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (::IsEqualIID(iid, IID_IUnknown) || AnswersInterface(iid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = --m_refCount;
        if (count == 0) delete this;
        return count;
    }

protected:
    // The count starts at 0: the creator takes the first reference.
    CUnknownBase() { ModuleLock::Lock(); }
    virtual ~CUnknownBase() { ModuleLock::Unlock(); }

    // Whether QueryInterface gives out the object for iid, besides IUnknown.
    virtual bool AnswersInterface(REFIID iid) const = 0;

private:
    std::atomic<ULONG> m_refCount{0};
};

}  // namespace win
