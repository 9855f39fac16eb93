#pragma once
// One open document: Name, FullName and Type. As in the IDE, only a document
// of type "Text" exactly is a text document: only then does it answer
// ITextDocument and have a Selection. It refers to the model's document by
// id; once that document is closed every member fails, as a stale document
// object in the IDE does.
#include "idestandin/CDispatchObject.h"

namespace standin {

class CStandInTextDocument : public CDispatchObject {
public:
    CStandInTextDocument(std::shared_ptr<CStandInModel> model, int documentId);

protected:
    HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) override;
    bool AnswersOwnInterface() const override;

private:
    bool IsText() const;

    int m_documentId;
};

}  // namespace standin
