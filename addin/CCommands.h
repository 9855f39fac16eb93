#pragma once
// The command object: the automation object whose ICommands methods the IDE
// calls for the add-in's commands. Its IDispatch half dispatches through the
// process-wide type information of ICommands.
#include <windows.h>
#include <oaidl.h>

#include <atomic>

#include "Tavelin_h.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"
#include "win/Scoped.h"

class CCommands : public ICommands {
public:
    // A new command object with one reference, owned by the caller.
    static HRESULT Create(CCommands** out);

    CMacroExpander& Expander() { return m_expander; }
    CTemplateFile& Templates() { return m_templates; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* dispIds) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    // ICommands
    HRESULT STDMETHODCALLTYPE TavelinCommandMethod() override;
    HRESULT STDMETHODCALLTYPE FileHeaderComment() override;
    HRESULT STDMETHODCALLTYPE ShowOption() override;
    HRESULT STDMETHODCALLTYPE FunctionComment() override;
    HRESULT STDMETHODCALLTYPE DoFunctionComment() override;
    HRESULT STDMETHODCALLTYPE ChangeLogComment() override;
    HRESULT STDMETHODCALLTYPE FormatCodeWithPreCondition() override;

private:
    CCommands();
    virtual ~CCommands();
    CCommands(const CCommands&) = delete;
    CCommands& operator=(const CCommands&) = delete;

    // Tells the IDE to disable (false) or enable (true) its modeless windows.
    // Does nothing while no application is held; the IDE's result is ignored.
    void EnableModeless(bool enable);

    std::atomic<ULONG> m_refCount{0};
    win::ComPtr<IDispatch> m_hostApplication;
    CMacroExpander m_expander;
    CTemplateFile m_templates;
};
