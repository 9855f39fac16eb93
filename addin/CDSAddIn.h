#pragma once
// The add-in object that the IDE creates through the class object and
// connects. It answers IUnknown and IDSAddIn only.
#include <windows.h>

#include <string>

#include "addin/CCommands.h"
#include "devstudio/DevStudio.h"
#include "server/CServerModule.h"
#include "win/CUnknownBase.h"
#include "win/Scoped.h"

class CDSAddIn : public win::CUnknownBase<devstudio::IDSAddIn, tavelin::CServerModule::ObjectLock> {
public:
    // The instance creator of the add-in class: no aggregation; the new
    // object is destroyed again when it lacks the interface asked for.
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out);

    // IDSAddIn
    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, VARIANT_BOOL firstTime, long cookie,
                                           VARIANT_BOOL* onConnection) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(VARIANT_BOOL lastTime) override;

private:
    CDSAddIn() = default;
    ~CDSAddIn() override = default;

    bool AnswersInterface(REFIID iid) const override;

    // The steps of OnConnection; false when the add-in is not connected.
    bool Connect(IDispatch* application, bool firstTime, long cookie);
    // Registers the five commands; false as soon as the IDE refuses one.
    bool AddCommands(IDispatch* application);
    void AddToolbarButtons(IDispatch* application);
    // The add-in directory without a trailing backslash; empty when unknown.
    // The first connection derives it from "FileName" and remembers it in
    // "CFilePath"; later ones read it back.
    static std::string GetAddInDirectory(bool firstTime);

    win::ComPtr<CCommands> m_commands;
    long m_cookie = 0;
};
