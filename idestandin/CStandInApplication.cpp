/*
 * Serves the members of the application object by reading from and writing to the shared model.
 * CDispatchObject::Invoke has already matched the member's kind and refused arguments on property
 * reads, so OnInvoke looks at the id alone, while the methods check their own argument counts.
 * Each method decodes all its arguments before it touches the model, so a call that fails on a bad
 * argument changes nothing there.
 */
#include "idestandin/CStandInApplication.h"

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInDocuments.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CStandInProject.h"
#include "idestandin/CStandInTextDocument.h"

namespace standin {

namespace {

// Numbering from 1 keeps clear of DISPID_VALUE, which is 0, and of the negative standard ids.
enum : DISPID {
    kDocuments = 1,
    kActiveDocument,
    kActiveProject,
    kEnableModeless,
    kSetAddInInfo,
    kAddCommand,
    kAddCommandBarButton,
};

const std::vector<DispatchMember>& Members() {
    // Built on first use and copied into each object by the base constructor.
    static const std::vector<DispatchMember> members = {
        {L"Documents", kDocuments, MemberKind::ReadOnlyProperty},
        {L"ActiveDocument", kActiveDocument, MemberKind::ReadOnlyProperty},
        {L"ActiveProject", kActiveProject, MemberKind::ReadOnlyProperty},
        {L"EnableModeless", kEnableModeless, MemberKind::Method},
        {L"SetAddInInfo", kSetAddInInfo, MemberKind::Method},
        {L"AddCommand", kAddCommand, MemberKind::Method},
        {L"AddCommandBarButton", kAddCommandBarButton, MemberKind::Method},
    };
    return members;
}

}  // namespace

win::ComPtr<IDispatch> CStandInApplication::Create(std::shared_ptr<CStandInModel> model) {
    return MakeDispatch<CStandInApplication>(std::move(model));
}

CStandInApplication::CStandInApplication(std::shared_ptr<CStandInModel> model)
    : CDispatchObject(std::move(model), "Application", devstudio::IID_IApplication, Members()) {}

HRESULT CStandInApplication::OnInvoke(DISPID id, CallKind, const CDispatchArgs& args, VARIANT* result) {
    switch (id) {
        case kDocuments: return ReturnObject(result, MakeDispatch<CStandInDocuments>(ModelPtr()));
        case kActiveDocument: {
            const int active = Model().ActiveDocumentId();
            // A negative id means no active document. The caller then gets a null object with
            // S_OK, not an error, and must test the object itself.
            if (active < 0) return ReturnObject(result, nullptr);
            return ReturnObject(result, MakeDispatch<CStandInTextDocument>(ModelPtr(), active));
        }
        case kActiveProject:
            if (!Model().HasActiveProject()) return ReturnObject(result, nullptr);
            return ReturnObject(result, MakeDispatch<CStandInProject>(ModelPtr()));
        case kEnableModeless: {
            if (args.Count() != 1) return DISP_E_BADPARAMCOUNT;
            bool enable = false;
            HRESULT hr = args.Bool(0, enable);
            if (FAILED(hr)) return hr;
            // Reached only once the argument has converted, so the model never sees the
            // placeholder false of a failed call.
            Model().RecordEnableModeless(enable);
            return S_OK;
        }
        case kSetAddInInfo: return SetAddInInfo(args);
        case kAddCommand: return AddCommand(args);
        case kAddCommandBarButton: return AddCommandBarButton(args);
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CStandInApplication::SetAddInInfo(const CDispatchArgs& args) {
    if (args.Count() != 5) return DISP_E_BADPARAMCOUNT;
    AddInInfo info;
    win::ComPtr<IDispatch> commands;
    // Each step runs only if the one before succeeded, so hr keeps the first failure and argErr
    // points at that argument. A bad argument 2 of 5 is reported as 2, a bad argument 3 as 1.
    HRESULT hr = args.Long(0, info.instance);
    if (SUCCEEDED(hr)) hr = args.Dispatch(1, commands);
    if (SUCCEEDED(hr)) hr = args.Long(2, info.mediumBitmap);
    if (SUCCEEDED(hr)) hr = args.Long(3, info.largeBitmap);
    if (SUCCEEDED(hr)) hr = args.Long(4, info.cookie);
    if (FAILED(hr)) return hr;
    Model().SetAddInInfo(info, commands.get());
    return S_OK;
}

HRESULT CStandInApplication::AddCommand(const CDispatchArgs& args) {
    if (args.Count() != 5) return DISP_E_BADPARAMCOUNT;
    RegisteredCommand command;
    VARIANT_BOOL* accepted = nullptr;
    HRESULT hr = args.Text(0, command.commandString);
    if (SUCCEEDED(hr)) hr = args.Text(1, command.methodName);
    if (SUCCEEDED(hr)) hr = args.Long(2, command.glyph);
    if (SUCCEEDED(hr)) hr = args.Long(3, command.cookie);
    // The last declared argument is an output: accepted points at the caller's boolean. It is
    // resolved before the model is called, so no command is added when there is nowhere to put the
    // answer. A false from the model goes back through this flag, while the HRESULT stays S_OK.
    if (SUCCEEDED(hr)) hr = args.BoolOut(4, accepted);
    if (FAILED(hr)) return hr;
    *accepted = Model().AddCommand(command) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Unlike AddCommand, this has no output argument, so the caller learns only whether the arguments
// were acceptable.
HRESULT CStandInApplication::AddCommandBarButton(const CDispatchArgs& args) {
    if (args.Count() != 3) return DISP_E_BADPARAMCOUNT;
    CommandBarButton button;
    HRESULT hr = args.Long(0, button.buttonType);
    if (SUCCEEDED(hr)) hr = args.Text(1, button.commandName);
    if (SUCCEEDED(hr)) hr = args.Long(2, button.cookie);
    if (FAILED(hr)) return hr;
    Model().AddButton(button);
    return S_OK;
}

}  // namespace standin
