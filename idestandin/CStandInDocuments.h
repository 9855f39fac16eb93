#pragma once
// The documents collection (IDocuments): Count and Open(path, type, read-only).
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInDocuments : public CDispatchObject {
public:
    explicit CStandInDocuments(std::shared_ptr<CStandInModel> model);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;
};

}  // namespace standin
