#pragma once
// Developer Studio's application object as the add-in sees it (IApplication):
// Documents, ActiveDocument, ActiveProject, EnableModeless, SetAddInInfo,
// AddCommand and AddCommandBarButton. The active objects are made afresh on
// every read, as the add-in obtains them afresh on every call.
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInApplication : public CDispatchObject {
public:
    static win::ComPtr<IDispatch> Create(std::shared_ptr<CStandInModel> model);
    explicit CStandInApplication(std::shared_ptr<CStandInModel> model);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;

private:
    HRESULT SetAddInInfo(const CDispatchArgs& args);
    HRESULT AddCommand(const CDispatchArgs& args);
    HRESULT AddCommandBarButton(const CDispatchArgs& args);
};

}  // namespace standin
