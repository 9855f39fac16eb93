#pragma once
// One open document (ITextDocument): Name, FullName, Type and Selection. It
// refers to the model's document by id; once that document is closed every
// member fails, as a stale document object in the IDE does.
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInTextDocument : public CDispatchObject {
public:
    CStandInTextDocument(std::shared_ptr<CStandInModel> model, int documentId);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;

private:
    int m_documentId;
};

}  // namespace standin
