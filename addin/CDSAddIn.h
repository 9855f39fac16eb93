#pragma once
// The add-in object that the IDE creates through the class object and
// connects. It answers IUnknown and IDSAddIn only.
#include <windows.h>

#include <atomic>
#include <string>

#include "addin/CCommands.h"
#include "addin/DevStudio.h"
#include "win/Scoped.h"

class CDSAddIn : public devstudio::IDSAddIn {
public:
    // The instance creator of the add-in class: no aggregation; the new
    // object is destroyed again when it lacks the interface asked for.
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDSAddIn
    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, VARIANT_BOOL firstTime, long cookie,
                                           VARIANT_BOOL* onConnection) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(VARIANT_BOOL lastTime) override;

private:
    CDSAddIn();
    virtual ~CDSAddIn();
    CDSAddIn(const CDSAddIn&) = delete;
    CDSAddIn& operator=(const CDSAddIn&) = delete;

    // The steps of OnConnection; false when the add-in is not connected.
    bool Connect(IDispatch* application, bool firstTime, long cookie);
    // Registers the five commands; false as soon as the IDE refuses one.
    bool AddCommands(IDispatch* application);
    void AddToolbarButtons(IDispatch* application);
    // The add-in directory without a trailing backslash; empty when unknown.
    // The first connection derives it from "FileName" and remembers it in
    // "CFilePath"; later ones read it back.
    static std::string GetAddInDirectory(bool firstTime);

    std::atomic<ULONG> m_refCount{0};
    win::ComPtr<CCommands> m_commands;
    long m_cookie = 0;
};
