#pragma once
// The command object: the automation object whose ICommands methods the IDE
// calls for the add-in's commands. Its IDispatch half dispatches through the
// process-wide type information of ICommands. It owns the template store, the
// expansion engine and host access, and the hidden owner of the template menu.
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <string>

#include "Tavelin_h.h"
#include "addin/CHostAccess.h"
#include "addin/CLocalClock.h"
#include "addin/CMenuOwnerWnd.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CFillInfoPrompt.h"
#include "macros/CMacroExpander.h"
#include "options/IMacroPageCommands.h"
#include "server/CServerModule.h"
#include "templates/CTemplateFile.h"
#include "win/CUnknownBase.h"
#include "win/Scoped.h"

// IUnknown, IDispatch and ICommands are answered with the one ICommands pointer.
class CCommands : public win::CUnknownBase<ICommands, tavelin::CServerModule::ObjectLock>,
                  public IMacroPageCommands {
public:
    // A new command object with one reference, owned by the caller.
    static HRESULT Create(CCommands** out);

    // Called once each, in this order, right after creation.
    // Takes over the caller's reference to the IDE's application object.
    void SetHostApplication(win::ComPtr<IDispatch> application);
    void SetAddInDirectory(const std::string& directory);
    // Reads "CommTemp.txt" and "Macro.txt"; an existing file that cannot be
    // read is reported to the user, and its store keeps what it had.
    void LoadCommentFiles();

    // What the options page uses.
    CMacroExpander& Expander() override { return m_expander; }
    CTemplateFile& Templates() override { return m_templates; }
    void OpenDocument(const std::string& path) override { m_host.OpenDocument(path); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* dispIds) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // ICommands. Every one answers S_OK, also after an error message.
    HRESULT STDMETHODCALLTYPE TavelinCommandMethod() override;
    HRESULT STDMETHODCALLTYPE FileHeaderComment() override;
    HRESULT STDMETHODCALLTYPE ShowOption() override;
    HRESULT STDMETHODCALLTYPE FunctionComment() override;
    HRESULT STDMETHODCALLTYPE DoFunctionComment() override;
    HRESULT STDMETHODCALLTYPE ChangeLogComment() override;
    HRESULT STDMETHODCALLTYPE FormatCodeWithPreCondition() override;
    HRESULT STDMETHODCALLTYPE UpdateComment() override;

private:
    CCommands();
    ~CCommands() override;

    bool AnswersInterface(REFIID iid) const override;

    // The frame of every command that writes into the document: the IDE's
    // modeless windows are disabled while body runs and enabled again however
    // it ends. Nothing of body's reaches the document unless body writes it
    // with WriteIntoDocument, which it does last. An expansion that would pass
    // the engine's size limit, or any other failure (such as no memory left),
    // ends body and is shown in a message box.
    void RunWritingCommand(const std::function<void()>& body);
    static void ShowFailure(const std::function<void()>& show);
    // Puts text into the active document through host access; when the
    // document refuses it, tells the user (what was typed into the prompts
    // would be lost without a word) and answers false, the document unchanged.
    bool WriteIntoDocument(const std::string& text, SelectionPlacement placement);
    // The comment commands: with a text document active, the built comment
    // goes in front of the selection.
    void InsertComment(const char* startMarker, const std::function<std::string()>& buildComment);
    // Tells the first of the faults of the templates a command would use (and
    // true), so that it writes nothing.
    bool RefusesFaults(const std::vector<CTemplateFile::Fault>& faults) const;
    std::string BuildFunctionComment();
    // The comment at the start of the selection, written again in its place.
    void UpdateSelectedComment();
    // menu receives the pop-up menu, which the caller destroys last.
    void RunTemplateMenu(win::UniqueHmenu& menu);
    // Fills menu with the extra template names and shows it at the mouse
    // cursor; the chosen index, negative when dismissed.
    int ChooseTemplate(HMENU menu);

    // Tells the IDE to disable (false) or enable (true) its modeless windows.
    // Does nothing while no application is held; the IDE's result is ignored.
    void EnableModeless(bool enable);
    void ShowNotTextDocument() const;
    void ShowRefusedText() const;
    void ShowExpansionTooLarge(const CExpansionTooLarge& tooLarge) const;

    win::ComPtr<IDispatch> m_hostApplication;
    int m_menuOwnerCreated = 0;
    CMenuOwnerWnd m_menuOwner;
    int m_menuBusy = 0;
    CMacroExpander m_expander;
    CTemplateFile m_templates;
    CHostAccess m_host;
    CLocalClock m_clock;
    CFillInfoPrompt m_prompt;
};
