/*
 * Exposes the selected text of one document as a property that can be read and written. The object
 * holds the document's id and no text; reads and writes go straight to the shared model, which
 * does the replacing.
 */
#include "idestandin/CStandInSelection.h"

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInModel.h"

namespace standin {

namespace {

enum : DISPID { kText = 1 };

const std::vector<DispatchMember>& Members() {
    static const std::vector<DispatchMember> members = {
        {L"Text", kText, MemberKind::Property},
    };
    return members;
}

}  // namespace

CStandInSelection::CStandInSelection(std::shared_ptr<CStandInModel> model, int documentId)
    : CDispatchObject(std::move(model), "TextSelection", devstudio::IID_ITextSelection, Members()),
      m_documentId(documentId) {}

HRESULT CStandInSelection::OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) {
    if (id != kText) return DISP_E_MEMBERNOTFOUND;
    if (kind == CallKind::Put) {
        std::string text;
        HRESULT hr = args.Text(0, text);
        if (FAILED(hr)) return hr;
        if (Model().PutSelectionText(m_documentId, text)) return S_OK;
        // The model's false gives no reason, so the document is looked up again: found and
        // read-only means E_ACCESSDENIED, and a failed lookup or another refusal means E_FAIL.
        StandInDocument document;
        return Model().Document(m_documentId, document) && document.readOnly ? E_ACCESSDENIED : E_FAIL;
    }
    std::string text;
    if (!Model().GetSelectionText(m_documentId, text)) return E_FAIL;
    return ReturnText(result, text);
}

}  // namespace standin
