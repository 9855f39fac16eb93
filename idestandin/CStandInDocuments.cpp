/*
 * Exposes the model's documents as a collection with a count and an Open method. Open asks the
 * model for a document id and wraps it in a new text document object, which shares the same model.
 */
#include "idestandin/CStandInDocuments.h"

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CStandInTextDocument.h"

namespace standin {

namespace {

enum : DISPID { kCount = 1, kOpen };

const std::vector<DispatchMember>& Members() {
    static const std::vector<DispatchMember> members = {
        {L"Count", kCount, MemberKind::ReadOnlyProperty},
        {L"Open", kOpen, MemberKind::Method},
    };
    return members;
}

}  // namespace

CStandInDocuments::CStandInDocuments(std::shared_ptr<CStandInModel> model)
    : CDispatchObject(std::move(model), "Documents", devstudio::IID_IDocuments, Members()) {}

// Count arrives without arguments, as Invoke has checked that; Open has to check its own.
HRESULT CStandInDocuments::OnInvoke(DISPID id, CallKind, const CDispatchArgs& args, VARIANT* result) {
    switch (id) {
        case kCount: return ReturnLong(result, static_cast<long>(Model().DocumentCount()));
        case kOpen: {
            // Open(path [, type [, read-only]]): the last two may be left out, as in the IDE.
            if (args.Count() < 1 || args.Count() > 3) return DISP_E_BADPARAMCOUNT;
            std::string path, type;
            bool readOnly = false;
            HRESULT hr = args.Text(0, path);
            // An argument may be absent or passed as "missing" to reach a later one, as in
            // Open(path, missing, true). IsMissing covers both, and the default then stays.
            if (SUCCEEDED(hr) && !args.IsMissing(1)) hr = args.Text(1, type);
            if (SUCCEEDED(hr) && !args.IsMissing(2)) hr = args.Bool(2, readOnly);
            if (FAILED(hr)) return hr;
            // An empty path is treated as not opened without asking the model. Either way a
            // negative id gives a null object with S_OK.
            const int opened = path.empty() ? -1 : Model().OpenForAddIn(path);
            if (opened < 0) return ReturnObject(result, nullptr);
            return ReturnObject(result, MakeDispatch<CStandInTextDocument>(ModelPtr(), opened));
        }
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace standin
