#pragma once
// The selection of one document (ITextSelection): Text, read and written.
// Writing works like typing in Developer Studio: the selected range of the
// document's buffer is replaced and the caret ends after the new text, with
// nothing selected. A read-only document refuses the write with
// E_ACCESSDENIED, a closed one with E_FAIL; either way nothing changes.
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInSelection : public CDispatchObject {
public:
    CStandInSelection(std::shared_ptr<CStandInModel> model, int documentId);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;

private:
    int m_documentId;
};

}  // namespace standin
