#pragma once
// The selection of one document (ITextSelection): Text, read and written.
// Writing replaces the selected range of the document's buffer and leaves the
// new text selected, as Developer Studio does.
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
