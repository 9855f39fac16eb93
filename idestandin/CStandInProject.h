#pragma once
// The active project (the generic project interface): Name.
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInProject : public CDispatchObject {
public:
    explicit CStandInProject(std::shared_ptr<CStandInModel> model);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;
};

}  // namespace standin
