/*
 * Presents one document of the shared model as an automation object that holds the document's id
 * and no data of its own. Each property read fetches the document afresh, so changed names or
 * types show at once. Selection hands out a separate object built on the same model and id.
 */
#include "idestandin/CStandInTextDocument.h"

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CStandInSelection.h"

namespace standin {

namespace {

enum : DISPID { kName = 1, kFullName, kType, kSelection };

const std::vector<DispatchMember>& Members() {
    static const std::vector<DispatchMember> members = {
        {L"Name", kName, MemberKind::ReadOnlyProperty},
        {L"FullName", kFullName, MemberKind::ReadOnlyProperty},
        {L"Type", kType, MemberKind::ReadOnlyProperty},
        {L"Selection", kSelection, MemberKind::ReadOnlyProperty},
    };
    return members;
}

}  // namespace

CStandInTextDocument::CStandInTextDocument(std::shared_ptr<CStandInModel> model, int documentId)
    : CDispatchObject(std::move(model), "TextDocument", devstudio::IID_ITextDocument, Members()),
      m_documentId(documentId) {}

bool CStandInTextDocument::IsText() const {
    StandInDocument document;
    return Model().Document(m_documentId, document) && document.type == "Text";
}

bool CStandInTextDocument::AnswersOwnInterface() const { return IsText(); }

HRESULT CStandInTextDocument::OnInvoke(DISPID id, CallKind, const CDispatchArgs&, VARIANT* result) {
    StandInDocument document;
    // The lookup comes before the switch, so once the document is gone even an unknown id gets
    // E_FAIL and not DISP_E_MEMBERNOTFOUND.
    if (!Model().Document(m_documentId, document)) return E_FAIL;
    switch (id) {
        case kName: return ReturnText(result, document.name);
        case kFullName: return ReturnText(result, document.fullName);
        case kType: return ReturnText(result, document.type);
        case kSelection:
            // Same exact, case-sensitive test as IsText, made on the copy already fetched to spare
            // a second lookup.
            if (document.type != "Text") return DISP_E_MEMBERNOTFOUND;
            return ReturnObject(result, MakeDispatch<CStandInSelection>(ModelPtr(), m_documentId));
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace standin
